#pragma once
// Which language the windows speak. The program's texts are written in
// Chinese; English is their translation, for every system that does not ask
// for Chinese. The user may fix the choice in the settings; it takes effect
// at the next start, because the windows take their texts when made.

#include <string_view>

namespace kelvo {

enum class TLanguage { Chinese, English };

// Values of the setting `Language` in the program's own section of the
// settings file; anything else reads as automatic.
inline constexpr std::string_view kLanguageAuto = "auto";
inline constexpr std::string_view kLanguageChinese = "zh";
inline constexpr std::string_view kLanguageEnglish = "en";

// `setting` is the stored value; `systemLocale` the system's locale name as
// the environment or Qt spells it ("zh_CN", "zh_TW.UTF-8", "en_US", "C").
// Automatic means Chinese for any zh locale and English for every other one,
// including the bare C/POSIX locale of a service or a container.
TLanguage ChooseLanguage(std::string_view setting, std::string_view systemLocale);

// The stored value for a choice made in the settings window: one of the
// three above; an unknown value comes back as automatic.
std::string_view NormalisedLanguageSetting(std::string_view setting);

}  // namespace kelvo
