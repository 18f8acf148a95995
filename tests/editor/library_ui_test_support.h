#pragma once
// Pieces shared by the library page's tests and its screenshot program: a
// script folder of the test's own, a real polling manager without device or
// timer, and a main window that handles $1404 and $1405 as the program's
// does (load and apply; clear and write an empty script).

#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "editor/ui/script_library_page.h"
#include "engine/joy_manager.h"
#include "engine/messages.h"
#include "engine/script/script_codec.h"

namespace kelvo::test {

namespace fs = std::filesystem;

// A script as the program writes it, with the two slider values.
inline bool WriteScript(const fs::path& path, std::uint16_t interval = 20, std::uint16_t mouse = 40) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  auto data = std::make_unique<TScriptData>();
  data->interval = interval;
  data->mouseDistance = mouse;
  return static_cast<bool>(WriteScriptFile(path, *data));
}

class TFakeMainWindow final : public MessageTarget {
 public:
  explicit TFakeMainWindow(TJoyManager& manager) : manager_(manager) {}
  std::vector<TMessage> sent;
  fs::path lastScript;
  void post(TMessage message) override { sent.push_back(std::move(message)); }
  void send(const TMessage& message) override {
    sent.push_back(message);
    std::error_code ec;
    if (message.id == WM_LOAD_SCRIPT && fs::is_regular_file(message.path, ec)) {
      lastScript = message.path;
      auto guard = manager_.Lock();
      guard.LoadFromFile(message.path);
      guard.ApplyChange();
    } else if (message.id == WM_NEW_SCRIPT) {
      lastScript = message.path;
      auto guard = manager_.Lock();
      guard.InitAll();
      (void)guard.SaveToFile(message.path);
    }
  }

 private:
  TJoyManager& manager_;
};

// A script folder, a manager and a main window for one page.
class TLibraryRig {
 public:
  TLibraryRig() : manager(Options()), mainWindow(manager) {}
  fs::path folder() const { return fs::path(dir_.path().toStdU16String()) / "script"; }
  // A page over the folder as it is now.
  std::unique_ptr<TfrmVirtualInput> MakePage() {
    TLibraryPageServices services;
    services.scriptFolder = folder();
    services.mainWindow = &mainWindow;
    services.manager = &manager;
    services.lastScript = [this] { return mainWindow.lastScript; };
    auto page = std::make_unique<TfrmVirtualInput>(std::move(services));
    // What the user would be told, instead of a modal box.
    page->reportFailure = [this](const QString& text) { reports << text; };
    page->defaultScript = [this] { return defaultScript; };
    page->setDefaultScript = [this](const fs::path& script) { defaultScript = script; };
    page->scriptsMoved = [this](const fs::path& from, const fs::path& to) {
      moved.push_back({from, to});
      return QString();
    };
    page->scriptsDeleted = [this](const std::vector<fs::path>& gone) { deleted.push_back(gone); };
    return page;
  }

 private:
  static TJoyManagerOptions Options() {
    TJoyManagerOptions options;
    options.runTimer = false;
    return options;
  }
  QTemporaryDir dir_;

 public:
  TJoyManager manager;
  TFakeMainWindow mainWindow;
  QStringList reports;
  fs::path defaultScript;                            // "默认脚本"
  std::vector<std::pair<fs::path, fs::path>> moved;  // renames the program was told of
  std::vector<std::vector<fs::path>> deleted;        // deletions it was told of
};

}  // namespace kelvo::test
