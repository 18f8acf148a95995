#include "translations/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace kelvo {

std::unique_ptr<QTranslator> InstallLanguage(TLanguage language) {
  auto translator = std::make_unique<QTranslator>();
  if (language == TLanguage::Chinese) {
    // Our texts are Chinese already; Qt's own (the file dialog's, the
    // standard buttons') come from Qt's translations, where the system has
    // them (Qt's folder, or "translations" beside the program), and are
    // English otherwise.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
      if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator.get());
        return translator;
      }
    }
    return nullptr;
  }
  // Embedded at build time (translations/CMakeLists.txt); a build without it
  // shows the Chinese texts rather than failing to start.
  if (!translator->load(QStringLiteral(":/translations/kelvo_en.qm"))) return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace kelvo
