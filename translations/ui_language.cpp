#include "translations/ui_language.h"

#include <QCoreApplication>

namespace kelvo {

std::unique_ptr<QTranslator> InstallLanguage(TLanguage language) {
  if (language == TLanguage::Chinese) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  // Embedded at build time (translations/CMakeLists.txt); a build without it
  // shows the Chinese texts rather than failing to start.
  if (!translator->load(QStringLiteral(":/translations/kelvo_en.qm"))) return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace kelvo
