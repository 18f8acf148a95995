// Global hot keys under X11: a passive grab of each key combination on the
// root window, through a connection of their own read by a thread of their
// own. XCB rather than Xlib: a combination another client has grabbed comes
// back as the error of that one request, where Xlib would call the
// process-wide error handler.

#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/global_hotkeys.h"
#include "platform/x11_session_linux.h"

namespace kelvo::platform {
namespace {

struct TFreeDeleter {
  void operator()(void* p) const { std::free(p); }  // xcb replies are malloc'ed
};
template <typename T>
using TReply = std::unique_ptr<T, TFreeDeleter>;

// The X key symbol of a Windows virtual-key code; 0 for keys a hot key
// cannot use.
xcb_keysym_t KeysymOf(std::uint8_t vk) {
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + (vk - 0x60);
  if (vk >= 0x70 && vk <= 0x87) return XK_F1 + (vk - 0x70);
  struct TPair {
    std::uint8_t vk;
    xcb_keysym_t keysym;
  };
  static constexpr TPair kKeys[] = {
      {0x08, XK_BackSpace},    {0x09, XK_Tab},         {0x0D, XK_Return},      {0x13, XK_Pause},
      {0x1B, XK_Escape},       {0x20, XK_space},       {0x21, XK_Prior},       {0x22, XK_Next},
      {0x23, XK_End},          {0x24, XK_Home},        {0x25, XK_Left},        {0x26, XK_Up},
      {0x27, XK_Right},        {0x28, XK_Down},        {0x2C, XK_Print},       {0x2D, XK_Insert},
      {0x2E, XK_Delete},       {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},      {0x6D, XK_KP_Subtract},
      {0x6E, XK_KP_Decimal},   {0x6F, XK_KP_Divide},   {0x91, XK_Scroll_Lock}, {0xBA, XK_semicolon},
      {0xBB, XK_equal},        {0xBC, XK_comma},       {0xBD, XK_minus},       {0xBE, XK_period},
      {0xBF, XK_slash},        {0xC0, XK_grave},       {0xDB, XK_bracketleft}, {0xDC, XK_backslash},
      {0xDD, XK_bracketright}, {0xDE, XK_apostrophe},
  };
  for (const TPair& p : kKeys) {
    if (p.vk == vk) return p.keysym;
  }
  return 0;
}

// The keyboard as the server maps it when the hot keys start: which key
// code carries a symbol, and which modifier bit each lock and Alt and Win
// key sets.
struct TKeyboard {
  std::map<xcb_keysym_t, xcb_keycode_t> codes;  // the first key code of each symbol
  std::uint16_t alt = XCB_MOD_MASK_1;
  std::uint16_t win = XCB_MOD_MASK_4;
  std::uint16_t numLock = 0;
  std::uint16_t scrollLock = 0;

  static TKeyboard Read(xcb_connection_t* c) {
    TKeyboard k;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const TReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr));
    if (mapping) {
      const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
      const int perCode = mapping->keysyms_per_keycode;
      // Unshifted symbols first: a symbol that two keys carry (the keypad's
      // digits) belongs to the key that carries it plainly.
      for (int column = 0; column < perCode; ++column) {
        for (int i = 0; i < count; ++i) {
          const xcb_keysym_t s = symbols[i * perCode + column];
          if (s != 0) k.codes.try_emplace(s, static_cast<xcb_keycode_t>(first + i));
        }
      }
    }
    const TReply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (modifiers) {
      const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
      const int perModifier = modifiers->keycodes_per_modifier;
      auto bitOf = [&](xcb_keysym_t symbol) -> std::uint16_t {
        const auto it = k.codes.find(symbol);
        if (it == k.codes.end()) return 0;
        for (int mod = 0; mod < 8; ++mod) {
          for (int j = 0; j < perModifier; ++j) {
            if (codes[mod * perModifier + j] == it->second) return static_cast<std::uint16_t>(1u << mod);
          }
        }
        return 0;
      };
      k.numLock = bitOf(XK_Num_Lock);
      k.scrollLock = bitOf(XK_Scroll_Lock);
      if (const std::uint16_t bit = bitOf(XK_Alt_L)) k.alt = bit;
      if (const std::uint16_t bit = bitOf(XK_Super_L)) k.win = bit;
    }
    return k;
  }

  // Every combination of the lock keys' bits, none included.
  std::vector<std::uint16_t> LockCombinations() const {
    std::vector<std::uint16_t> locks{0};
    for (const std::uint16_t bit : {static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK), numLock, scrollLock}) {
      if (bit == 0) continue;
      const std::size_t n = locks.size();
      for (std::size_t i = 0; i < n; ++i) {
        if ((locks[i] & bit) == 0) locks.push_back(static_cast<std::uint16_t>(locks[i] | bit));
      }
    }
    return locks;
  }
  std::uint16_t LockBits() const { return static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock | scrollLock); }
};

struct TGrab {
  xcb_keycode_t code = 0;
  std::uint16_t modifiers = 0;
  bool down = false;             // the event thread's own: held now
  xcb_timestamp_t released = 0;  // when it was last let go
};

class TX11HotKeys final : public GlobalHotKeys {
 public:
  TX11HotKeys(xcb_connection_t* connection, int wake, std::function<void(int)> onPressed)
      : connection_(connection), onPressed_(std::move(onPressed)), wake_(wake) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    keyboard_ = TKeyboard::Read(connection_);
    thread_ = std::thread([this] { Run(); });
  }
  ~TX11HotKeys() override {
    const std::uint64_t one = 1;
    // An event counter's write fails only at its maximum, far from one.
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    thread_.join();
    {
      const std::lock_guard lock(mutex_);
      for (const auto& [id, grab] : grabs_) Ungrab(grab);
    }
    xcb_flush(connection_);
    xcb_disconnect(connection_);
    close(wake_);
  }
  TX11HotKeys(const TX11HotKeys&) = delete;
  TX11HotKeys& operator=(const TX11HotKeys&) = delete;

  HotKeyResult Register(int id, HotKeyCombo combo) override {
    Unregister(id);
    const xcb_keysym_t symbol = KeysymOf(combo.virtualKey);
    const auto code = keyboard_.codes.find(symbol);
    if (symbol == 0 || code == keyboard_.codes.end()) return HotKeyResult::kUnknownKey;
    TGrab grab;
    grab.code = code->second;
    if ((combo.modifiers & 1) != 0) grab.modifiers |= keyboard_.alt;
    if ((combo.modifiers & 2) != 0) grab.modifiers |= XCB_MOD_MASK_CONTROL;
    if ((combo.modifiers & 4) != 0) grab.modifiers |= XCB_MOD_MASK_SHIFT;
    if ((combo.modifiers & 8) != 0) grab.modifiers |= keyboard_.win;
    // Every lock combination is asked for at once; any refusal (BadAccess:
    // another client holds it) undoes the others.
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint16_t locks : keyboard_.LockCombinations()) {
      cookies.push_back(xcb_grab_key_checked(connection_, 1, root_, static_cast<std::uint16_t>(grab.modifiers | locks),
                                             grab.code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    HotKeyResult result = HotKeyResult::kRegistered;
    for (const xcb_void_cookie_t cookie : cookies) {
      if (const TReply<xcb_generic_error_t> error{xcb_request_check(connection_, cookie)}) {
        if (result == HotKeyResult::kRegistered) {
          result = error->error_code == XCB_ACCESS ? HotKeyResult::kTaken : HotKeyResult::kFailed;
        }
      }
    }
    if (result != HotKeyResult::kRegistered) {
      Ungrab(grab);
      xcb_flush(connection_);
      return result;
    }
    const std::lock_guard lock(mutex_);
    grabs_[id] = grab;
    return result;
  }

  void Unregister(int id) override {
    const std::lock_guard lock(mutex_);
    const auto it = grabs_.find(id);
    if (it == grabs_.end()) return;
    Ungrab(it->second);
    xcb_flush(connection_);
    grabs_.erase(it);
  }

 private:
  // Also for a grab refused in part: ungrabbing what another client holds
  // leaves that client's grab alone.
  void Ungrab(const TGrab& grab) {
    for (const std::uint16_t locks : keyboard_.LockCombinations()) {
      xcb_ungrab_key(connection_, grab.code, root_, static_cast<std::uint16_t>(grab.modifiers | locks));
    }
  }

  void Run() {
    std::array<pollfd, 2> fds{{{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wake_, POLLIN, 0}}};
    for (;;) {
      std::vector<int> pressed;
      while (const TReply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
          Handle(*reinterpret_cast<const xcb_key_press_event_t*>(event.get()), type == XCB_KEY_PRESS, pressed);
        }
      }
      // Outside the lock: the callback may register keys.
      for (const int id : pressed) onPressed_(id);
      if (xcb_connection_has_error(connection_) != 0) return;  // the display went away
      if (poll(fds.data(), fds.size(), -1) < 0) continue;
      if (fds[1].revents != 0) return;
    }
  }

  void Handle(const xcb_key_press_event_t& key, bool press, std::vector<int>& pressed) {
    const std::lock_guard lock(mutex_);
    // The lock keys' bits and the mouse buttons' do not count.
    const auto modifiers = static_cast<std::uint16_t>(key.state & 0xFF & ~keyboard_.LockBits());
    for (auto& [id, grab] : grabs_) {
      if (grab.code != key.detail) continue;
      if (!press) {
        // A release ends the hold whatever the modifiers are by then.
        grab.down = false;
        grab.released = key.time;
        continue;
      }
      if (grab.modifiers != modifiers) continue;
      // The server repeats a held key as a release and a press of the same
      // moment: only a new press counts.
      const bool repeat = grab.down || key.time == grab.released;
      grab.down = true;
      if (!repeat) pressed.push_back(id);
    }
  }

  xcb_connection_t* connection_;
  std::function<void(int)> onPressed_;
  int wake_;
  xcb_window_t root_ = 0;
  TKeyboard keyboard_;  // read once, then only read
  std::mutex mutex_;
  std::map<int, TGrab> grabs_;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace

std::string GlobalHotKeysUnavailable() {
  switch (CurrentX11Session()) {
    case TX11Session::Wayland:
      // Under Wayland the X server sees only the keys typed into its own
      // programs: a grab there works only while one of them has the keyboard.
      return "Wayland 下无法使用全局热键";
    case TX11Session::NoDisplay:
      return "没有 X 显示，无法使用全局热键";
    case TX11Session::Available:
      break;
  }
  return {};
}

GlobalHotKeysStart StartGlobalHotKeys(std::function<void(int id)> onPressed) {
  if (std::string reason = GlobalHotKeysUnavailable(); !reason.empty()) return {nullptr, std::move(reason)};
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return {nullptr, "无法连接 X 显示"};
  }
  const int wake = eventfd(0, EFD_CLOEXEC);
  if (wake < 0) {
    xcb_disconnect(connection);
    return {nullptr, "系统资源不足"};
  }
  return {std::make_unique<TX11HotKeys>(connection, wake, std::move(onPressed)), {}};
}

}  // namespace kelvo::platform
