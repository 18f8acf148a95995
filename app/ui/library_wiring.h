#pragma once
// Connects the script library page to what lies beyond it: the main window
// (the script in use follows a rename; a deleted one is replaced), the
// settings (the default script) and the games file (games follow a renamed
// script). Kept apart from the page, which knows neither the settings nor
// the games.

#include <filesystem>
#include <memory>

#include "app/ui/function_window.h"
#include "app/ui/shell_services.h"
#include "editor/ui/script_library_page.h"

namespace kelvo {

class TfrmKelvo;
class TGameList;

// The page over `programFolder`'s script folder, its requests going to
// `window`; `games` follows renamed scripts. The page reads the script in
// use from the settings and sets its sliders once.
std::unique_ptr<TfrmVirtualInput> MakeScriptLibraryPage(TfrmKelvo& window, const std::filesystem::path& programFolder,
                                                        TGameList& games);

// The function window over `pages`, a window that belongs to `window`, shown
// by its btnFunction and btn360. Its keyboard and mouse tab and the
// library's "修改脚本" open the mapping page over the function window, which
// is in front again when the page closes.
std::unique_ptr<TfrmInfo> MakeFunctionWindow(TfrmKelvo& window, const std::filesystem::path& programFolder,
                                             std::shared_ptr<TControllerSource> controllers, TfrmInfo::TPages pages);

}  // namespace kelvo
