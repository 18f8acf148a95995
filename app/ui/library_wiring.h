#pragma once
// Connects the script library page to what lies beyond it: the main window
// (the script in use follows a rename; a deleted one is replaced), the
// settings (the default script) and the games file (games follow a renamed
// script). Kept apart from the page, which knows neither the settings nor
// the games.

#include <filesystem>
#include <memory>

#include "editor/ui/script_library_page.h"

namespace kelvo {

class TfrmKelvo;
class TGameList;

// The page over `programFolder`'s script folder, its requests going to
// `window`; `games` follows renamed scripts. The page reads the script in
// use from the settings and sets its sliders once.
std::unique_ptr<TfrmVirtualInput> MakeScriptLibraryPage(TfrmKelvo& window, const std::filesystem::path& programFolder,
                                                        TGameList& games);

}  // namespace kelvo
