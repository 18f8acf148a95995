#include "app/ui/library_wiring.h"

#include <QPointer>

#include "app/ui/main_window.h"
#include "app/ui/mapping_wiring.h"
#include "app/ui/settings_bridge.h"
#include "editor/script_folder.h"
#include "games/game_list.h"
#include "skin/bitmap_state_button.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

bool AtOrInside(const fs::path& path, const fs::path& place) {
  return !path.empty() && (path == place || IsInside(path, place));
}

// `path` after `from` moved to `to` (it is `from` or lies inside it).
fs::path MovedPath(const fs::path& path, const fs::path& from, const fs::path& to) {
  if (path == from) return to;
  return to / path.lexically_normal().lexically_relative(from.lexically_normal());
}

// The script in use of a main window that may be gone; none then.
fs::path ScriptInUseOf(const QPointer<TfrmKelvo>& window) {
  fs::path inUse;
  if (const TfrmKelvo* w = window.data(); w != nullptr) inUse = w->ScriptInUse();
  return inUse;
}

}  // namespace

std::unique_ptr<TfrmVirtualInput> MakeScriptLibraryPage(TfrmKelvo& window, const fs::path& programFolder,
                                                        TGameList& games) {
  TLibraryPageServices services;
  services.scriptFolder = programFolder / "script";
  services.mainWindow = &window;
  services.manager = window.polling() != nullptr ? window.polling()->Sets() : nullptr;
  // The script whose mappings play: a script that failed to load is not it.
  QPointer<TfrmKelvo> inUseWindow(&window);
  services.lastScript = [inUseWindow] { return ScriptInUseOf(inUseWindow); };
  auto page = std::make_unique<TfrmVirtualInput>(std::move(services));
  QPointer<TfrmVirtualInput> pagePointer(page.get());
  QPointer<TfrmKelvo> windowPointer(&window);

  page->defaultScript = [] { return settings::Config().defaultScript; };
  page->setDefaultScript = [programFolder, pagePointer](const fs::path& script) {
    settings::SetDefaultScript(script);
    // A refused save is said over the page the user is on.
    settings::SaveConfigReporting(programFolder, pagePointer ? pagePointer->window() : nullptr);
  };

  page->scriptsMoved = [programFolder, pagePointer, windowPointer, &games](const fs::path& from,
                                                                           const fs::path& to) -> QString {
    QString failed;
    try {
      if (games.MoveScripts(from, to) > 0 && windowPointer) {
        TMessage changed;
        changed.id = WM_GAMES_CHANGED;
        windowPointer->post(changed);
      }
    } catch (const TGameFileError& error) {
      failed =
          TfrmVirtualInput::tr("游戏库没有改用新的脚本名。") + QLatin1Char('\n') + QString::fromStdString(error.what());
    }
    if (const fs::path chosen = settings::Config().defaultScript; AtOrInside(chosen, from)) {
      settings::SetDefaultScript(MovedPath(chosen, from, to));
      settings::SaveConfigReporting(programFolder, pagePointer ? pagePointer->window() : nullptr);
    }
    // The script in use stays in use under its new path, through the one
    // way a script comes into use (remembered, saved, shown, applied).
    if (const fs::path inUse = ScriptInUseOf(windowPointer); AtOrInside(inUse, from)) {
      TMessage use;
      use.id = WM_LOAD_SCRIPT;
      use.path = MovedPath(inUse, from, to);
      windowPointer->send(use);
    } else if (const fs::path remembered = settings::Config().lastScript; AtOrInside(remembered, from)) {
      // Remembered but not in use (it did not load): the settings follow.
      settings::SetLastScript(MovedPath(remembered, from, to));
      settings::SaveConfigReporting(programFolder, pagePointer ? pagePointer->window() : nullptr);
    }
    return failed;
  };

  page->scriptsDeleted = [programFolder, pagePointer, windowPointer](const std::vector<fs::path>& deleted) {
    auto gone = [&deleted](const fs::path& path) {
      for (const fs::path& d : deleted) {
        if (AtOrInside(path, d)) return true;
      }
      return false;
    };
    if (gone(settings::Config().defaultScript)) {
      settings::SetDefaultScript({});
      settings::SaveConfigReporting(programFolder, pagePointer ? pagePointer->window() : nullptr);
    }
    if (gone(ScriptInUseOf(windowPointer))) windowPointer->ScriptInUseGone();
    if (pagePointer) pagePointer->SetSliders();
  };
  page->SetSliders();
  return page;
}

std::unique_ptr<TfrmInfo> MakeFunctionWindow(TfrmKelvo& window, const fs::path& programFolder,
                                             std::shared_ptr<TControllerSource> controllers, TfrmInfo::TPages pages) {
  auto frmInfo = std::make_unique<TfrmInfo>(programFolder, pages, &window);
  frmInfo->setWindowIcon(window.windowIcon());
  QPointer<TfrmInfo> over(frmInfo.get());
  QPointer<TfrmKelvo> main(&window);
  frmInfo->openMappingPage = [over, main, context = MappingContextFor(window, programFolder, std::move(controllers))] {
    TfrmKelvo* mainWindow = main.data();
    TPollingControl* polling = mainWindow != nullptr ? mainWindow->polling() : nullptr;
    if (polling == nullptr) return;
    // Over the window it was asked from: when it closes, the window manager
    // gives the focus back to that window, in front.
    TfrmInfo* functionWindow = over.data();
    QWidget* owner = mainWindow;
    if (functionWindow != nullptr && functionWindow->isVisible()) owner = functionWindow;
    ShowMappingPage(owner, polling->Sets(), context);
  };
  if (pages.library != nullptr) pages.library->openMappingPage = frmInfo->openMappingPage;
  if (auto* b = window.button(QStringLiteral("btnFunction"))) {
    QObject::connect(b, &QAbstractButton::clicked, frmInfo.get(), &TfrmInfo::ShowFromMain);
  }
  if (auto* b = window.button(QStringLiteral("btn360"))) {
    QObject::connect(b, &QAbstractButton::clicked, frmInfo.get(), &TfrmInfo::Show360);
  }
  return frmInfo;
}

}  // namespace kelvo
