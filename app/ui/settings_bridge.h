#pragma once
// The windows' one door to the settings file: reading and saving
// SystemConfig and our own values beside it, the few typed fields the
// windows touch, and the addresses of section LINKS. Kept in one place so
// the windows do not depend on how the settings store spells its types;
// pages in other folders are handed what they need from here (the login
// window its setter, the web pages and the online list their addresses).

#include <QUrl>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/hotkeys.h"
#include "platform/result.h"

class QWidget;

namespace kelvo::settings {

struct TWindowSettings {
  bool start = true;
  bool close = true;
  bool min = true;
  std::uint8_t update = 1;
  std::filesystem::path lastScript;
  // Kept under a key of our own in a section of our own of the same file.
  bool followForeground = false;  // the game in front brings its script
  // "auto", "zh" or "en" (translations/language_choice.h); read at start.
  std::string language = "auto";
  // The script used at start when no other is remembered (the library's
  // "默认脚本"); empty for none.
  std::filesystem::path defaultScript;
  // The global hot keys, by THotKeyAction; none set at first.
  std::array<THotKey, kHotKeyActions.size()> hotKeys{};
};

// Whether `programFolder` has a settings file yet (false on a first start).
bool SettingsFileExists(const std::filesystem::path& programFolder);
// Reads the settings file of `programFolder` into SystemConfig and our own
// values.
void LoadConfig(const std::filesystem::path& programFolder);
// Writes SystemConfig, then our own values; on failure the result carries
// the store's message.
TResult SaveConfig(const std::filesystem::path& programFolder);
// Saves as SaveConfig does; a failure is shown to the user in a modal box
// owned by `owner` (the main window, so that the box outlives a closing
// dialog). False when the save failed.
bool SaveConfigReporting(const std::filesystem::path& programFolder, QWidget* owner);

// Everything the settings hold now, in memory and in the settings file of
// `programFolder`, to put back when a change could not be made whole: the
// returned function restores the memory and, when it changed since, the
// file as it was (removing it when there was none).
[[nodiscard]] std::function<void()> RememberSettings(const std::filesystem::path& programFolder);

// The fields of SystemConfig the windows use.
TWindowSettings Config();
void SetStartClose(bool start, bool close, bool min);
void SetUpdate(std::uint8_t update);
void SetLastScript(const std::filesystem::path& path);
void SetFollowForeground(bool on);
void SetDefaultScript(const std::filesystem::path& path);
// Recorded in the settings record in memory; the file gets it at the next
// save.
void SetAutoLoginWeb(bool on);
void SetHotKey(THotKeyAction action, THotKey key);
// Stored as one of the values of translations/language_choice.h; others as "auto".
void SetLanguage(std::string_view language);
// The stored language choice of `programFolder`, read before the settings
// record is (the windows need it before they are made).
std::string ReadLanguageSetting(const std::filesystem::path& programFolder);

// A value of the "system" file outside the settings record (the link URLs);
// `fallback` when missing.
std::string ReadSystemValue(const std::filesystem::path& programFolder, const char* section, const char* key,
                            const std::string& fallback);

// The keys of section LINKS that name the addresses the windows open: the
// link buttons' ("Home", "Help", "Shop"), the function window's pages' and
// the online game list's.
inline constexpr const char* kInfoPageKey = "Info";
inline constexpr const char* kPlayerPageKey = "Player";
inline constexpr const char* kGameListKey = "GameList";

// The value of `key` in section LINKS; `fallback` when it is missing.
std::string LinkSetting(const std::filesystem::path& programFolder, const char* key, const std::string& fallback = {});

// The address a link button opens ("Home", "Help", "Shop"): the value of
// that key in section LINKS, else the bundled local page; empty for an
// address that is not http, https or file.
QUrl LinkUrl(const std::filesystem::path& programFolder, const char* key);

// The line above the system's text when the settings could not be saved.
inline constexpr const char* kSaveFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "设置没有保存。");

}  // namespace kelvo::settings
