#include "translations/language_choice.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kelvo {
namespace {

struct TCase {
  std::string_view setting;
  std::string_view locale;
  TLanguage expected;
};

// Locale names as the environment (LANG) and as QLocale::system().name()
// give them; the stored setting as users leave it, damaged values included.
constexpr TCase kCases[] = {
    {"auto", "en_US.UTF-8", TLanguage::English},
    {"auto", "en_US", TLanguage::English},
    {"auto", "zh_CN.UTF-8", TLanguage::Chinese},
    {"auto", "zh_CN", TLanguage::Chinese},
    {"auto", "zh_TW", TLanguage::Chinese},
    {"auto", "zh_HK.Big5", TLanguage::Chinese},
    {"auto", "zh", TLanguage::Chinese},
    {"auto", "ZH-Hans", TLanguage::Chinese},
    {"auto", "C", TLanguage::English},
    {"auto", "POSIX", TLanguage::English},
    {"auto", "", TLanguage::English},
    {"auto", "de_DE.UTF-8", TLanguage::English},
    {"auto", "zhx", TLanguage::English},
    {"", "zh_CN", TLanguage::Chinese},
    {"", "en_GB", TLanguage::English},
    {"en", "zh_CN.UTF-8", TLanguage::English},
    {"en", "C", TLanguage::English},
    {"zh", "en_US.UTF-8", TLanguage::Chinese},
    {"zh", "C", TLanguage::Chinese},
    {"EN", "zh_CN", TLanguage::Chinese},  // unknown spelling: automatic
    {"english", "C", TLanguage::English},
    {"zh\n", "en_US", TLanguage::English},
};

TEST(LanguageChoice, SettingOverridesTheSystemLocale) {
  for (const TCase& c : kCases) {
    EXPECT_EQ(ChooseLanguage(c.setting, c.locale), c.expected)
        << "setting \"" << c.setting << "\", locale \"" << c.locale << "\"";
  }
}

TEST(LanguageChoice, UnknownSettingsAreStoredAsAutomatic) {
  EXPECT_EQ(NormalisedLanguageSetting("zh"), kLanguageChinese);
  EXPECT_EQ(NormalisedLanguageSetting("en"), kLanguageEnglish);
  EXPECT_EQ(NormalisedLanguageSetting("auto"), kLanguageAuto);
  EXPECT_EQ(NormalisedLanguageSetting(""), kLanguageAuto);
  EXPECT_EQ(NormalisedLanguageSetting("fr"), kLanguageAuto);
  EXPECT_EQ(NormalisedLanguageSetting(std::string_view("zh\0", 3)), kLanguageAuto);
}

}  // namespace
}  // namespace kelvo
