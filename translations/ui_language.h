#pragma once
// Puts the windows' language in place for the run: before any window is
// made, since every window takes its texts when it is built.

#include <QTranslator>
#include <memory>

#include "translations/language_choice.h"

namespace kelvo {

// Installs the translation of `language` into the application and returns
// it (it stays in force while the result lives): for English ours, for
// Chinese, the language of our source texts, Qt's own texts in Chinese.
// Nothing when the translation is not to be had.
std::unique_ptr<QTranslator> InstallLanguage(TLanguage language);

}  // namespace kelvo
