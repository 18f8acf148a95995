#include "app/ui/foreground_follow_bridge.h"

#include <QMetaObject>
#include <vector>

#include "app/ui/settings_bridge.h"
#include "games/game_list.h"

namespace kelvo {

namespace {

std::filesystem::path FromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

TForegroundFollowBridge::TForegroundFollowBridge(std::filesystem::path programFolder, MessageTarget& target,
                                                 QObject* parent)
    : QObject(parent),
      programFolder_(std::move(programFolder)),
      target_(target),
      // A game keeps the full path of its script.
      follower_([](const std::string& script) { return FromUtf8(script); }) {}

TForegroundFollowBridge::~TForegroundFollowBridge() = default;

bool TForegroundFollowBridge::SetEnabled(bool on) {
  if (!on) {
    watch_ = {};
    follower_.Reset();
    return true;
  }
  if (watch_.watcher) return true;
  // The watcher's thread hands each change to the main thread. The watcher
  // goes (and its thread ends) before this object does, and a change still
  // queued when this object goes is dropped with it.
  watch_ = platform::WatchForeground([this](const platform::TForegroundWindowInfo& info) {
    QMetaObject::invokeMethod(
        this, [this, info] { Handle(info); }, Qt::QueuedConnection);
  });
  return watch_.watcher != nullptr;
}

void TForegroundFollowBridge::Handle(const platform::TForegroundWindowInfo& info) {
  TGameList& list = TGameList::GetInstance(programFolder_);
  std::vector<const R_Game*> games;
  games.reserve(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) games.push_back(list.GetItem(i));

  TForegroundProgram program;
  program.own = info.own;
  program.executable = info.executable;
  program.others = info.windowsPaths;
  const auto action = follower_.OnForeground(program, games, settings::Config().lastScript);
  // No script before the first automatic load: the game's script stays, as
  // the main window has no load of "no script".
  if (!action || action->script.empty()) return;
  TMessage load;
  load.id = WM_LOAD_SCRIPT;
  load.path = action->script;
  target_.send(load);
}

}  // namespace kelvo
