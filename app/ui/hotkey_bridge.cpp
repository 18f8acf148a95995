/*
 * Keeps the system's hot key registrations in step with a table of wanted keys. Both Apply and
 * SetSuspended only change stored state and then run Register, which goes through the actions
 * again and notes an outcome for each. State and Problems read those outcomes later, without
 * asking the system again. One number, the action's enum value, serves as array index, as
 * registration id and as the way back from a press to its action.
 */
#include "app/ui/hotkey_bridge.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/global_hotkeys.h"
#include "translations/core_texts.h"

namespace kelvo {

namespace {

const char* const kContext = "kelvo::THotKeyBridge";

// These texts are looked up outside a tr() call, so the context given here has to match the one in
// the QT_TRANSLATE_NOOP marks, or the lookup falls back to the source text.
QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

}  // namespace

QString HotKeyActionName(THotKeyAction action) {
  switch (action) {
    case THotKeyAction::PauseMapping:
      return Tr(QT_TRANSLATE_NOOP("kelvo::THotKeyBridge", "暂停/继续映射"));
    case THotKeyAction::NextScript:
      return Tr(QT_TRANSLATE_NOOP("kelvo::THotKeyBridge", "下一个脚本"));
    case THotKeyAction::PreviousScript:
      return Tr(QT_TRANSLATE_NOOP("kelvo::THotKeyBridge", "上一个脚本"));
    case THotKeyAction::ShowWindow:
      return Tr(QT_TRANSLATE_NOOP("kelvo::THotKeyBridge", "显示主窗口"));
  }
  return {};
}

THotKeyBridge::THotKeyBridge(QObject* parent) : QObject(parent) {}

// Defined here because destroying keys_ needs the complete GlobalHotKeys type, which the header
// only forward-declares.
THotKeyBridge::~THotKeyBridge() = default;

void THotKeyBridge::Apply(const TKeys& keys) {
  wanted_ = keys;
  Register();
}

void THotKeyBridge::SetSuspended(bool suspended) {
  if (suspended_ == suspended) return;
  suspended_ = suspended;
  Register();
}

void THotKeyBridge::Register() {
  bool any = false;
  for (const THotKey& key : wanted_) any = any || !key.empty();
  // Started at most once, even if it yields no keys_; later calls then mark each set key
  // Unavailable.
  if (any && !started_) {
    // The system's side starts with the first hot key set. Presses arrive
    // on another thread on some systems: each one is handed to this
    // object's thread, and dropped if this object is gone by then.
    started_ = true;
    platform::GlobalHotKeysStart start = platform::StartGlobalHotKeys([this](int id) {
      QMetaObject::invokeMethod(
          this, [this, id] { emit triggered(kHotKeyActions[static_cast<std::size_t>(id)]); }, Qt::QueuedConnection);
    });
    keys_ = std::move(start.keys);
    unavailable_ = std::move(start.unavailable);
  }
  for (const THotKeyAction action : kHotKeyActions) {
    const auto i = static_cast<std::size_t>(action);
    const THotKey key = wanted_[i];
    // Runs for empty and suspended slots too, so clearing a key or suspending releases the old
    // registration before the loop moves on.
    if (keys_) keys_->Unregister(static_cast<int>(i));
    if (key.empty()) {
      states_[i] = TState::Off;
      continue;
    }
    if (!keys_) {
      states_[i] = TState::Unavailable;
      continue;
    }
    if (suspended_) continue;  // keeps what it showed; back at the end of the recording
    switch (keys_->Register(static_cast<int>(i), {key.virtualKey, key.modifiers})) {
      case platform::HotKeyResult::kRegistered:
        states_[i] = TState::Active;
        break;
      case platform::HotKeyResult::kTaken:
        states_[i] = TState::Taken;
        break;
      case platform::HotKeyResult::kUnknownKey:
        states_[i] = TState::UnknownKey;
        break;
      case platform::HotKeyResult::kFailed:
        states_[i] = TState::Failed;
        break;
    }
  }
}

// Before the first start unavailable_ is empty, so the platform is asked directly; the settings
// can thus learn the reason while no hot key is set.
QString THotKeyBridge::Unavailable() const {
  const std::string reason = unavailable_.empty() ? platform::GlobalHotKeysUnavailable() : unavailable_;
  return reason.empty() ? QString() : ShowText(reason);
}

QString THotKeyBridge::Problems() const {
  QStringList lines;
  for (const THotKeyAction action : kHotKeyActions) {
    const auto i = static_cast<std::size_t>(action);
    const QString key = QString::fromStdString(HotKeyText(wanted_[i]));
    switch (states_[i]) {
      case TState::Taken:
        lines << Tr(QT_TRANSLATE_NOOP("kelvo::THotKeyBridge", "热键 %1（%2）已被其他程序占用。"))
                     .arg(key, HotKeyActionName(action));
        break;
      case TState::UnknownKey:
      case TState::Failed:
        lines << Tr(QT_TRANSLATE_NOOP("kelvo::THotKeyBridge", "热键 %1（%2）无法设置。"))
                     .arg(key, HotKeyActionName(action));
        break;
      case TState::Unavailable:
        // The reason concerns the desktop, not one key: with three keys set and all Unavailable,
        // the text appears once.
        if (!lines.contains(Unavailable())) lines << Unavailable();
        break;
      case TState::Off:
      case TState::Active:
        break;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace kelvo
