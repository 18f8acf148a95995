/*
 * Moves a settings record to and from a profile file, encoding the last script's path where plain
 * text could not carry it. ReadSystemSettings and WriteSystemSettings work on the file and record
 * of the caller's choice; LoadSystemConfig and SaveSystemConfig apply them to the shared
 * SystemConfig. PathFromStoredText undoes what StoredPathText does, so the two must change
 * together.
 */
#include "app/settings_store.h"

#include "platform/code_page.h"
#include "platform/profile_file.h"

namespace kelvo {
namespace {

constexpr std::string_view kSection = "SYSTEM";
constexpr std::string_view kFileUrl = "file://";

// The slash is included, so the folders of an encoded path stay readable.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

// Gives -1 for a character that is no hex digit; PathFromStoredText tests for that before it uses
// the value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Any stored integer other than 0 counts as true, not just 1.
bool ReadBool(const platform::ProfileFile& file, std::string_view key, bool fallback) {
  return platform::ReadProfileInteger(file, kSection, key, fallback ? 1 : 0) != 0;
}

}  // namespace

R_System SystemConfig;

std::string StoredPathText(std::string_view path) {
  if (platform::IsValidUtf8(path) && !path.starts_with(kFileUrl)) return std::string(path);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text(kFileUrl);
  for (const char c : path) {
    // Unsigned, because a negative value would index outside kHex below. Byte 0xC4 becomes "%C4".
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      text.push_back(c);
    } else {
      text += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return text;
}

std::string PathFromStoredText(std::string_view text) {
  if (!text.starts_with(kFileUrl)) return std::string(text);
  const std::string_view encoded = text.substr(kFileUrl.size());
  std::string path;
  path.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    // Both digits must lie inside the text and be valid, otherwise the "%" is kept as an ordinary
    // character. "%C4" gives 12 * 16 + 4 = 196. A real "%" in an encoded path was written as
    // "%25", so it comes back unchanged.
    if (encoded[i] == '%' && i + 2 < encoded.size() && HexDigit(encoded[i + 1]) >= 0 && HexDigit(encoded[i + 2]) >= 0) {
      path.push_back(static_cast<char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2])));
      i += 2;
    } else {
      path.push_back(encoded[i]);
    }
  }
  return path;
}

R_System ReadSystemSettings(const std::filesystem::path& path) {
  const auto file = platform::OpenProfileFile(path);
  // The fallbacks come from the member initialisers of R_System, so a default is changed there and
  // not here.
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
  settings.rf_LastScript =
      PathFromStoredText(platform::ReadProfileString(*file, kSection, "LastScript", defaults.rf_LastScript));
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
  file->Write(kSection, "LastScript", StoredPathText(settings.rf_LastScript));
  file->Write(kSection, "LoginWeb", settings.rf_AutoLoginWeb ? "1" : "0");
  // The result of Commit is the one failure passed on to the caller.
  return file->Commit();
}

void LoadSystemConfig(const std::filesystem::path& programFolder) {
  // Replaces the whole record, so changes in memory that were not saved are lost.
  SystemConfig = ReadSystemSettings(programFolder / kSettingsFileName);
}

TResult SaveSystemConfig(const std::filesystem::path& programFolder) {
  return WriteSystemSettings(programFolder / kSettingsFileName, SystemConfig);
}

}  // namespace kelvo
