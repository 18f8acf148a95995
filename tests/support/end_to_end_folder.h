#pragma once
// The program folder of the end-to-end tests, as a user's installation has
// it: the build's output library beside the program, the bundled default
// script (button 1 is space) in "script", and the settings naming that
// script as the one in use, so that the main window loads it at start.

#include <QFile>
#include <QString>
#include <filesystem>

#include "app/settings_store.h"
#include "engine/output/key_mouse.h"
#include "tests/support/ui_test_support.h"

namespace kelvo::test {

class TEndToEndFolder final : public TProgramFolder {
 public:
  // Copies the files from the build; false when one could not be copied.
  [[nodiscard]] bool Prepare() {
    const fs::path bin = ToPath(qEnvironmentVariable("KELVO_BINARY_DIR")) / "bin";
    fs::create_directories(file("script"));
    if (!QFile::copy(Text(bin / KvLibraryFileName()), Text(path() / KvLibraryFileName()))) return false;
    if (!QFile::copy(Text(bin / "script" / "default.kv"), Text(script()))) return false;
    // Writable, as a script the user keeps: the build's copy may be read-only.
    QFile::setPermissions(Text(script()), QFile::ReadOwner | QFile::WriteOwner);
    SystemConfig.rf_LastScript = script().string();
    return SaveSystemConfig(path()).ok;
  }
  fs::path script() const { return file("script") / "default.kv"; }

 private:
  static QString Text(const fs::path& p) { return QString::fromStdU16String(p.u16string()); }
};

}  // namespace kelvo::test
