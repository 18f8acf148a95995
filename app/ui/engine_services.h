#pragma once
// The real core behind the main window's interfaces: the controller list of
// devices/ and the polling manager of engine/.

#include <filesystem>
#include <functional>
#include <memory>

#include "app/ui/shell_services.h"
#include "devices/joy_list.h"
#include "engine/joy_manager.h"
#include "engine/output/output.h"

namespace kelvo {

// The controller list and its enumeration; the list outlives the source.
std::shared_ptr<TControllerSource> MakeJoyListSource(TJoyList& list);

// Builds the output binding for a new polling manager.
using TOutputFactory = std::function<std::unique_ptr<TOutput>()>;

// The output library of the program folder (TKeyMouse, enabled); engine
// texts go to `onMessage`.
TOutputFactory KeyMouseOutput(std::filesystem::path programFolder, TOnMessage onMessage = {});

// A polling manager with scripts under programFolder/script, the platform's
// controller device (unless `createDevice` is given) and `makeOutput`; the
// texts of the engine and device (a script that cannot be read, ...) go to
// `onMessage`, or when none is given to the window the manager is made for,
// as WM_ENGINE_TEXT; whether the device could be prepared at an activation
// goes to `onDevicePrepared` (main thread).
TPollingFactory EnginePolling(std::filesystem::path programFolder, TOutputFactory makeOutput,
                              TDeviceFactory createDevice = {}, TOnMessage onMessage = {},
                              TOnDevicePrepared onDevicePrepared = {});

}  // namespace kelvo
