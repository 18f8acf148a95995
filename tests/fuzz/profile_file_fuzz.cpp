// The profile-file reader on any bytes, and the Linux installed-program
// sources that reuse it: reading, listing and one write must never crash,
// and a written key must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/profile_file_text.h"
#include "platform/uninstall_scan_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto text = kelvo::platform::ProfileFileText::Parse(bytes);
  for (const auto& section : text.Sections()) {
    for (const auto& key : text.Keys(section)) (void)text.Read(section, key);
  }
  text.Write("SYSTEM", "Theme", "dark");
  const auto again = kelvo::platform::ProfileFileText::Parse(text.Bytes());
  if (again.Read("system", "THEME") != "dark") std::abort();
  (void)kelvo::platform::UninstallLineFromDesktopEntry(bytes);
  (void)kelvo::platform::SteamLibraryFolders(bytes);
  (void)kelvo::platform::UninstallLineFromSteamManifest(bytes, "/lib");
  return 0;
}
