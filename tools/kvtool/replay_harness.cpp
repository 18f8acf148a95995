#include "tools/kvtool/replay_harness.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/script/script_path.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// Everything the manager posts and the engine plays, as event lines.
class TRecorder final : public TOutput, public MessageTarget {
 public:
  void SetTick(std::size_t tick) {
    std::lock_guard lock(mutex_);
    tick_ = tick;
  }

  void SendMsVirtualSingleKey(std::uint8_t virtualKey, bool up) override {
    Add(std::string(up ? "key up " : "key down ") + Hex(virtualKey, 2));
  }
  void SendMouseKey(const R_MouseAction& action) override {
    if (action.wType == 1) {
      Add("button " + std::to_string(action.Button.ButtonType) + " " + Hex(action.Button.ButtonFlags, 4));
    } else if (action.wType == 2) {
      Add("wheel " + std::to_string(action.Wheel.WheelCount));
    }
  }
  void SendMouseMove(const VK_SENDKEY& move) override {
    Add("move " + std::to_string(move.MouRecord.LastX) + " " + std::to_string(move.MouRecord.LastY));
  }
  void Pause(std::uint32_t ms, TPauseKind kind) {
    if (kind == TPauseKind::Delay) Add("delay " + std::to_string(ms));
  }

  void post(TMessage message) override {
    switch (message.id) {
      case WM_CONTROL_DOWN:
        Add("post down " + std::to_string(message.wParam));
        break;
      case WM_CONTROL_UP:
        Add("post up " + std::to_string(message.wParam));
        break;
      case WM_JOY_LOST:
        Add("post lost");
        lostPosted_ = true;
        break;
      case WM_SCRIPT_SWITCHED:
        Add("switch " + message.storedPath);
        break;
      default:
        break;
    }
  }
  void send(const TMessage& message) override { post(message); }

  bool TakeLost() { return std::exchange(lostPosted_, false); }
  const std::vector<std::string>& Events() const { return events_; }
  std::vector<std::string> TakeNew() {
    std::vector<std::string> fresh(events_.begin() + static_cast<std::ptrdiff_t>(taken_), events_.end());
    taken_ = events_.size();
    return fresh;
  }

 private:
  void Add(const std::string& text) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::to_string(tick_) + " " + text);
  }

  std::mutex mutex_;
  std::size_t tick_ = 0;
  std::vector<std::string> events_;
  std::size_t taken_ = 0;
  bool lostPosted_ = false;
};

// The controller of the dry run: it reports the state of the current line.
class TReplayDevice final : public TJoyDevice {
 public:
  explicit TReplayDevice(const TReplayInput& input) : input_(input) {}
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    if (input_.lost) return kE_FAIL;  // an unplugged pad leaves the zero-filled state
    js = input_.state;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}

 private:
  const TReplayInput& input_;
};

bool ReadInt(const nlohmann::json& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
  if (!value.is_number_integer()) return false;
  const std::int64_t v = value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                             ? high + 1
                             : value.get<std::int64_t>();
  if (v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace

std::optional<std::string> ParseReplayLine(std::string_view line, TReplayInput& out) {
  const nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return "not a JSON object";

  TReplayInput input;
  input.state.rgdwPOV[0] = kPovCentred;
  // A pad with one hat: DirectInput reports hats a device lacks as centred.
  input.state.rgdwPOV[1] = input.state.rgdwPOV[2] = input.state.rgdwPOV[3] = kPovCentred;
  constexpr std::int64_t kMinAxis = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMaxAxis = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kButtons = sizeof(input.state.rgbButtons);

  for (const auto& [key, value] : doc.items()) {
    std::int64_t v = 0;
    if (key == "x" || key == "y" || key == "z" || key == "rz" || key == "ry") {
      if (!ReadInt(value, kMinAxis, kMaxAxis, v)) return "\"" + key + "\" must be a 32-bit integer";
      const auto axis = static_cast<std::int32_t>(v);
      if (key == "x") input.state.lX = axis;
      if (key == "y") input.state.lY = axis;
      if (key == "z") input.state.lZ = axis;
      if (key == "rz") input.state.lRz = axis;
      if (key == "ry") input.state.lRy = axis;
    } else if (key == "pov") {
      if (!ReadInt(value, 0, 0xFFFFFFFF, v)) return "\"pov\" must be an integer from 0 to 4294967295";
      input.state.rgdwPOV[0] = static_cast<std::uint32_t>(v);
    } else if (key == "lost") {
      if (!value.is_boolean()) return "\"lost\" must be true or false";
      input.lost = value.get<bool>();
    } else if (key != "buttons" && key != "bytes") {
      return "unknown member \"" + key + "\"";
    }
  }
  // Buttons first, then the raw bytes, whatever their order in the line.
  if (doc.contains("buttons")) {
    const auto& buttons = doc["buttons"];
    if (!buttons.is_array()) return "\"buttons\" must be a list of button numbers";
    for (const auto& b : buttons) {
      std::int64_t n = 0;
      if (!ReadInt(b, 1, kButtons, n)) return "button numbers run from 1 to " + std::to_string(kButtons);
      input.state.rgbButtons[n - 1] = 0x80;
    }
  }
  if (doc.contains("bytes")) {
    const auto& bytes = doc["bytes"];
    if (!bytes.is_object()) return "\"bytes\" must map button numbers to byte values";
    for (const auto& [key, value] : bytes.items()) {
      std::int64_t byte = 0;
      int n = 0;
      const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
      if (ec != std::errc{} || end != key.data() + key.size() || n < 1 || n > kButtons) {
        return "\"bytes\" key \"" + key + "\" is not a button number from 1 to " + std::to_string(kButtons);
      }
      if (!ReadInt(value, 0, 255, byte)) return "byte values run from 0 to 255";
      input.state.rgbButtons[n - 1] = static_cast<std::uint8_t>(byte);
    }
  }
  if (input.lost) input.state = TJoyState{};
  out = input;
  return std::nullopt;
}

struct TReplaySession::TParts {
  TRecorder* recorder = nullptr;  // owned by the manager as its output
  TReplayInput current;
  std::size_t ticks = 0;
  std::unique_ptr<TJoyManager> manager;
};

TReplaySession::TReplaySession(std::filesystem::path scriptFolder) : parts_(std::make_unique<TParts>()) {
  auto recorder = std::make_unique<TRecorder>();
  parts_->recorder = recorder.get();
  TJoyManagerOptions options;
  options.target = recorder.get();
  options.scriptFolder = std::move(scriptFolder);
  options.runTimer = false;
  options.createDevice = [parts = parts_.get()](void*) { return std::make_unique<TReplayDevice>(parts->current); };
  options.onPause = [rec = recorder.get()](std::uint32_t ms, TPauseKind kind) { rec->Pause(ms, kind); };
  options.output = std::move(recorder);
  parts_->manager = std::make_unique<TJoyManager>(std::move(options));
}

TReplaySession::~TReplaySession() = default;

bool TReplaySession::LoadScript(const std::filesystem::path& script, std::string* error) {
  auto guard = parts_->manager->Lock();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec)) {
    if (error != nullptr) *error = "no script file at " + platform::PathToUtf8(script);
    return false;
  }
  if (!guard.LoadFromFile(script)) {
    if (error != nullptr) *error = "cannot load the script " + platform::PathToUtf8(script);
    return false;
  }
  guard.ApplyChange();
  return true;
}

void TReplaySession::Tick(const TReplayInput& input) {
  TJoyManager& manager = *parts_->manager;
  parts_->recorder->SetTick(parts_->ticks);
  parts_->current = input;
  // The main window's controller check activates the manager only once a
  // controller is present again.
  if (!manager.Active() && !input.lost) manager.SetActive(true);
  if (manager.Active()) {
    manager.RunTick();
    // The main window deactivates on WM_JOY_LOST.
    if (parts_->recorder->TakeLost()) manager.SetActive(false);
  }
  ++parts_->ticks;
}

void TReplaySession::Deactivate() {
  parts_->recorder->SetTick(parts_->ticks);
  parts_->manager->SetActive(false);
}

const std::vector<std::string>& TReplaySession::Events() const { return parts_->recorder->Events(); }
std::vector<std::string> TReplaySession::TakeNewEvents() { return parts_->recorder->TakeNew(); }
TJoyManager& TReplaySession::Manager() { return *parts_->manager; }

}  // namespace kelvo
