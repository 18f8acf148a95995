/*
 * Gives the mapping editor callbacks that ask the window and the controller source at the moment
 * of use, so a context built once at wiring time still reports the current model and script.
 */
#include "app/ui/mapping_wiring.h"

#include "app/ui/main_window.h"
#include "editor/ui/script_picker_dialog.h"
#include "skin/bitmap_state_button.h"

namespace kelvo {

TMappingContext MappingContextFor(TfrmKelvo& window, std::filesystem::path programFolder,
                                  std::shared_ptr<TControllerSource> controllers) {
  TMappingContext context;
  context.programFolder = std::move(programFolder);
  // The captured copy shares ownership, so the source lives as long as any copy of the context.
  context.modelName = [controllers] { return controllers ? controllers->ModelName() : std::string(); };
  // Turns null when the window is destroyed; a context that outlives it then gets an empty path or
  // no registration.
  QPointer<TfrmKelvo> target(&window);
  // Saves go to the script whose mappings the engine holds, never to one
  // that failed to load.
  context.lastScript = [target]() -> std::filesystem::path {
    if (const TfrmKelvo* shown = target.data()) return shown->ScriptInUse();
    return {};
  };
  context.followMessages = [target](TMessageReceiver& receiver) -> std::shared_ptr<void> {
    if (target.isNull()) return nullptr;
    // The void pointer still runs the registration's own destructor, so dropping the last copy
    // ends the message delivery.
    return std::make_shared<TfrmKelvo::TReceiverRegistration>(target->AddReceiver(receiver));
  };
  return context;
}

void WireMappingEditor(TfrmKelvo& window, const std::filesystem::path& programFolder,
                       std::shared_ptr<TControllerSource> controllers) {
  TMappingContext context = MappingContextFor(window, programFolder, std::move(controllers));
  if (auto* btnKey = window.button(QStringLiteral("btnKey"))) {
    QObject::connect(btnKey, &QAbstractButton::clicked, &window, [&window, context] {
      // Asked at each click, since without a polling manager there are no sets to edit.
      if (TPollingControl* polling = window.polling()) ShowMappingPage(&window, polling->Sets(), context);
    });
  }
  const std::filesystem::path scriptFolder = programFolder / "script";
  window.pickScript = [&window, scriptFolder] { return RunScriptPicker(&window, scriptFolder, window.ScriptInUse()); };
}

}  // namespace kelvo
