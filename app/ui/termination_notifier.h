#pragma once
// Ends the program like the tray's exit when the system asks it to
// terminate (SIGTERM, SIGINT), so held keys are released and the output
// library is unloaded in order instead of the process dying mid-press.

#include <QObject>
#include <memory>

namespace kelvo {

class TfrmKelvo;

// Watches for termination requests while the returned object lives; nothing
// where the platform delivers them as window messages instead.
std::unique_ptr<QObject> ExitOnTerminationRequest(TfrmKelvo& window);

}  // namespace kelvo
