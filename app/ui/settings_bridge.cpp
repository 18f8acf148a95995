#include "app/ui/settings_bridge.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <span>

#include "app/settings_store.h"
#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/profile_file.h"
#include "platform/unicode_text.h"
#include "skin/path_text.h"
#include "skin/skin_window.h"
#include "translations/core_texts.h"
#include "translations/language_choice.h"

namespace kelvo::settings {

namespace {

// Our own values beside the record: a section the settings store never
// writes, so its own section stays exactly as it keeps it.
constexpr const char* kOwnSection = "Kelvo";
constexpr const char* kFollowForegroundKey = "FollowForeground";
constexpr const char* kLanguageKey = "Language";
constexpr const char* kDefaultScriptKey = "DefaultScript";
bool followForeground = false;
std::string defaultScript;  // UTF-8, as LastScript
std::string language(kLanguageAuto);
std::array<THotKey, kHotKeyActions.size()> hotKeys{};

}  // namespace

bool SettingsFileExists(const std::filesystem::path& programFolder) {
  std::error_code ec;
  // Anything at the settings path counts: a file that cannot be read is not
  // a first start.
  return std::filesystem::exists(programFolder / kSettingsFileName, ec) || ec;
}

void LoadConfig(const std::filesystem::path& programFolder) {
  LoadSystemConfig(programFolder);
  followForeground = ReadSystemValue(programFolder, kOwnSection, kFollowForegroundKey, "0") == "1";
  language = ReadLanguageSetting(programFolder);
  defaultScript = ReadSystemValue(programFolder, kOwnSection, kDefaultScriptKey, "");
  // A text that names no key (a hand edit) reads as no hot key.
  for (const THotKeyAction action : kHotKeyActions) {
    hotKeys[static_cast<std::size_t>(action)] =
        ParseHotKey(ReadSystemValue(programFolder, kOwnSection, HotKeySettingKey(action), {})).value_or(THotKey{});
  }
}

TResult SaveConfig(const std::filesystem::path& programFolder) {
  if (TResult saved = SaveSystemConfig(programFolder); !saved) return saved;
  auto file = platform::OpenProfileFile(programFolder / kSettingsFileName);
  file->Write(kOwnSection, kFollowForegroundKey, followForeground ? "1" : "0");
  file->Write(kOwnSection, kLanguageKey, language);
  // Written once there is one, so that a file without it stays as it was.
  if (!defaultScript.empty() || file->Read(kOwnSection, kDefaultScriptKey)) {
    file->Write(kOwnSection, kDefaultScriptKey, defaultScript);
  }
  for (const THotKeyAction action : kHotKeyActions) {
    file->Write(kOwnSection, HotKeySettingKey(action), HotKeyText(hotKeys[static_cast<std::size_t>(action)]));
  }
  return file->Commit();
}

bool SaveConfigReporting(const std::filesystem::path& programFolder, QWidget* owner) {
  const TResult saved = SaveConfig(programFolder);
  if (saved) return true;
  // Over the window the user works in, when it belongs to `owner`.
  owner = skin::NoticeOwner(owner);
  // The record in memory keeps its values; the user learns the file did not,
  // in a short line of ours above the system's own text.
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kelvo"),
                              QCoreApplication::translate("kelvo::TfrmKelvo", kSaveFailedText), QMessageBox::Ok, owner);
  box->setObjectName(QStringLiteral("saveFailedBox"));
  box->setInformativeText(ShowFailureDetail(saved.message));
  box->setWindowModality(Qt::ApplicationModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  if (owner != nullptr) skin::CentreOn(*box, *owner);
  return false;
}

std::function<void()> RememberSettings(const std::filesystem::path& programFolder) {
  const std::filesystem::path file = programFolder / kSettingsFileName;
  return [file, before = platform::ReadFileBounded(file), system = SystemConfig, follow = followForeground,
          chosen = language, keys = hotKeys] {
    SystemConfig = system;
    followForeground = follow;
    language = chosen;
    hotKeys = keys;
    // Byte for byte: a save adds the keys it writes, which a save of the
    // old values would leave behind.
    const platform::FileBytes now = platform::ReadFileBounded(file);
    if (now.status == before.status && now.bytes == before.bytes) return;
    if (before.status == platform::ReadStatus::kMissing) {
      std::error_code ec;
      std::filesystem::remove(file, ec);
    } else if (before.status == platform::ReadStatus::kOk) {
      (void)WriteFileAtomically(file, std::as_bytes(std::span(before.bytes.data(), before.bytes.size())));
    }
  };
}

TWindowSettings Config() {
  TWindowSettings c;
  c.start = SystemConfig.rf_Start;
  c.close = SystemConfig.rf_Close;
  c.min = SystemConfig.rf_Min;
  c.update = static_cast<std::uint8_t>(SystemConfig.rf_Update);
  const std::string& last = SystemConfig.rf_LastScript;
  c.lastScript = std::filesystem::path(std::u8string(last.begin(), last.end()));
  c.followForeground = followForeground;
  c.defaultScript = std::filesystem::path(std::u8string(defaultScript.begin(), defaultScript.end()));
  c.language = language;
  c.hotKeys = hotKeys;
  return c;
}

void SetStartClose(bool start, bool close, bool min) {
  SystemConfig.rf_Start = start;
  SystemConfig.rf_Close = close;
  SystemConfig.rf_Min = min;
}

void SetUpdate(std::uint8_t update) { SystemConfig.rf_Update = static_cast<TUpdateStyle>(update); }

void SetLastScript(const std::filesystem::path& path) { SystemConfig.rf_LastScript = platform::PathToUtf8(path); }

void SetFollowForeground(bool on) { followForeground = on; }

void SetDefaultScript(const std::filesystem::path& path) { defaultScript = platform::PathToUtf8(path); }
void SetHotKey(THotKeyAction action, THotKey key) { hotKeys[static_cast<std::size_t>(action)] = key; }

void SetAutoLoginWeb(bool on) { SystemConfig.rf_AutoLoginWeb = on; }

void SetLanguage(std::string_view chosen) { language = std::string(NormalisedLanguageSetting(chosen)); }

std::string ReadLanguageSetting(const std::filesystem::path& programFolder) {
  return std::string(
      NormalisedLanguageSetting(ReadSystemValue(programFolder, kOwnSection, kLanguageKey, std::string(kLanguageAuto))));
}

std::string ReadSystemValue(const std::filesystem::path& programFolder, const char* section, const char* key,
                            const std::string& fallback) {
  auto file = platform::OpenProfileFile(programFolder / kSettingsFileName);
  return platform::ReadProfileString(*file, section, key, fallback);
}

std::string LinkSetting(const std::filesystem::path& programFolder, const char* key, const std::string& fallback) {
  return ReadSystemValue(programFolder, "LINKS", key, fallback);
}

QUrl LinkUrl(const std::filesystem::path& programFolder, const char* key) {
  // Defaults are pages shipped with the program; a configured address must
  // be a web or local page, never another kind of link the shell would run.
  const std::string name = key;
  const char* page = name == "Help" ? "help.html" : name == "Shop" ? "shop.html" : "home.html";
  const QString fallback = QUrl::fromLocalFile(skin::ToQString(programFolder / "pages" / page)).toString();
  const QUrl url(QString::fromStdString(LinkSetting(programFolder, key, fallback.toStdString())));
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file"))) {
    return {};
  }
  return url;
}

}  // namespace kelvo::settings
