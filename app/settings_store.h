#pragma once
// The program's few user settings: one record in memory, `SystemConfig`, and
// the profile file "system" in the program folder, section "SYSTEM".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace kelvo {

// Stored by its ordinal; the program only keeps and shows the choice.
enum TUpdateStyle : std::uint8_t { usNone = 0, usAuto = 1, usAsk = 2, usDownAsk = 3 };

struct R_System {
  std::string rf_Theme = "default";
  bool rf_Start = true;
  bool rf_Close = true;  // close button hides to the tray
  bool rf_Min = true;    // minimise button minimises to the taskbar
  // No automatic update while the program has no updater to do one.
  TUpdateStyle rf_Update = usNone;
  std::string rf_LastScript;  // the path's own bytes (StoredPathText in the file)
  bool rf_AutoLoginWeb = false;
};

// The one settings record of the run (main thread only).
extern R_System SystemConfig;

inline constexpr const char* kSettingsFileName = "system";

// Reads the file of `programFolder` into SystemConfig; what is missing
// takes its default, and nothing is reported.
void LoadSystemConfig(const std::filesystem::path& programFolder);
// Writes every field of SystemConfig, leaving other keys alone, in one
// replacement of the file. When the system refuses the write the file stays
// as it was and the result says "Unable to write to <path>"; the record in
// memory keeps its values.
TResult SaveSystemConfig(const std::filesystem::path& programFolder);

// How LastScript keeps a path in the settings file, which holds text (UTF-16
// as the program writes it): a path that is UTF-8 text is stored as it is.
// A Linux file name need not be text (a script copied from a Chinese
// Windows disk is often named in GBK); such a path is stored as a file URL,
// "file://" and the path with each byte other than A-Z, a-z, 0-9, "-", ".",
// "_", "~" and "/" written as %XX, and a stored value of that form is read
// back to the path's bytes. Any path round-trips.
std::string StoredPathText(std::string_view path);
std::string PathFromStoredText(std::string_view text);

// The same on any record and file, for callers that keep their own.
R_System ReadSystemSettings(const std::filesystem::path& file);
TResult WriteSystemSettings(const std::filesystem::path& file, const R_System& settings);

}  // namespace kelvo
