#pragma once
// Puts the windows' language in place for the run: before any window is
// made, since every window takes its texts when it is built.

#include <QTranslator>
#include <memory>

#include "translations/language_choice.h"

namespace kelvo {

// Installs the English translation into the application for English and
// returns it (it stays in force while the result lives); Chinese, the
// language of the source texts, needs none and gives nullptr.
std::unique_ptr<QTranslator> InstallLanguage(TLanguage language);

}  // namespace kelvo
