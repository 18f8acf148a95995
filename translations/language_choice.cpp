#include "translations/language_choice.h"

namespace kelvo {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view NormalisedLanguageSetting(std::string_view setting) {
  if (setting == kLanguageChinese) return kLanguageChinese;
  if (setting == kLanguageEnglish) return kLanguageEnglish;
  return kLanguageAuto;
}

TLanguage ChooseLanguage(std::string_view setting, std::string_view systemLocale) {
  const std::string_view chosen = NormalisedLanguageSetting(setting);
  if (chosen == kLanguageChinese) return TLanguage::Chinese;
  if (chosen == kLanguageEnglish) return TLanguage::English;
  // "zh" alone or followed by a territory, script or encoding; a name such as
  // "zhx" is no Chinese locale.
  if (StartsWithNoCase(systemLocale, "zh") &&
      (systemLocale.size() == 2 || systemLocale[2] == '_' || systemLocale[2] == '-' || systemLocale[2] == '.' ||
       systemLocale[2] == '@')) {
    return TLanguage::Chinese;
  }
  return TLanguage::English;
}

}  // namespace kelvo
