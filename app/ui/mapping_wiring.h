#pragma once
// Connects the main window to the mapping editor: btnKey opens the mapping
// page, btnScript the script picker. Kept apart from the window so that the
// window knows nothing of the editor's dialogs.

#include <filesystem>
#include <memory>

#include "app/ui/shell_services.h"
#include "editor/ui/mapping_page.h"

namespace kelvo {

class TfrmKelvo;

// What the mapping page needs, drawn from the main window: the program
// folder, the first controller's model, the script in use (the one that
// really loaded) and the window's messages.
TMappingContext MappingContextFor(TfrmKelvo& window, std::filesystem::path programFolder,
                                  std::shared_ptr<TControllerSource> controllers);

// btnKey: the mapping page, created, shown modally and freed at each click.
// pickScript: the script picker without a slot.
void WireMappingEditor(TfrmKelvo& window, const std::filesystem::path& programFolder,
                       std::shared_ptr<TControllerSource> controllers);

}  // namespace kelvo
