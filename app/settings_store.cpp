#include "app/settings_store.h"

#include "platform/profile_file.h"

namespace kelvo {
namespace {

constexpr std::string_view kSection = "SYSTEM";

bool ReadBool(const platform::ProfileFile& file, std::string_view key, bool fallback) {
  return platform::ReadProfileInteger(file, kSection, key, fallback ? 1 : 0) != 0;
}

}  // namespace

R_System SystemConfig;

R_System ReadSystemSettings(const std::filesystem::path& path) {
  const auto file = platform::OpenProfileFile(path);
  const R_System defaults;
  R_System settings;
  // The order of the reads is the file's historical order; it only matters
  // for a file that changes while it is read.
  settings.rf_Theme = platform::ReadProfileString(*file, kSection, "Theme", defaults.rf_Theme);
  settings.rf_Close = ReadBool(*file, "Close", defaults.rf_Close);
  settings.rf_Min = ReadBool(*file, "Min", defaults.rf_Min);
  settings.rf_Start = ReadBool(*file, "Start", defaults.rf_Start);
  // The one-byte field keeps the low byte of whatever integer is stored.
  settings.rf_Update = static_cast<TUpdateStyle>(
      static_cast<std::uint8_t>(platform::ReadProfileInteger(*file, kSection, "Update", defaults.rf_Update)));
  settings.rf_LastScript = platform::ReadProfileString(*file, kSection, "LastScript", defaults.rf_LastScript);
  settings.rf_AutoLoginWeb = ReadBool(*file, "LoginWeb", defaults.rf_AutoLoginWeb);
  return settings;
}

TResult WriteSystemSettings(const std::filesystem::path& path, const R_System& settings) {
  const auto file = platform::OpenProfileFile(path);
  // The historical write order, which is the order of a new file's lines.
  file->Write(kSection, "Theme", settings.rf_Theme);
  file->Write(kSection, "Close", settings.rf_Close ? "1" : "0");
  file->Write(kSection, "Min", settings.rf_Min ? "1" : "0");
  file->Write(kSection, "Start", settings.rf_Start ? "1" : "0");
  file->Write(kSection, "Update", std::to_string(static_cast<unsigned>(settings.rf_Update)));
  file->Write(kSection, "LastScript", settings.rf_LastScript);
  file->Write(kSection, "LoginWeb", settings.rf_AutoLoginWeb ? "1" : "0");
  return file->Commit();
}

void LoadSystemConfig(const std::filesystem::path& programFolder) {
  SystemConfig = ReadSystemSettings(programFolder / kSettingsFileName);
}

TResult SaveSystemConfig(const std::filesystem::path& programFolder) {
  return WriteSystemSettings(programFolder / kSettingsFileName, SystemConfig);
}

}  // namespace kelvo
