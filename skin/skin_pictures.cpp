#include "skin/skin_pictures.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "skin/path_text.h"

namespace kelvo::skin {

namespace {
// The skin folder of this run; written once at start on the main thread.
std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

void SetPictureFolder(const std::filesystem::path& folder) { Folder() = folder; }
std::filesystem::path PictureFolder() { return Folder(); }

QPixmap LoadPicture(const QString& file) {
  const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  if (ratio > 1.0) {
    QFileInfo info(file);
    const QString dense =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
    QPixmap pixmap;
    if (QFileInfo::exists(dense) && pixmap.load(dense)) {
      pixmap.setDevicePixelRatio(2.0);
      return pixmap;
    }
  }
  QPixmap pixmap;
  pixmap.load(file);
  return pixmap;
}

QPixmap Picture(const QString& name) {
  const auto file = Folder() / (name.toStdU16String() + u".png");
  return LoadPicture(ToQString(file));
}

}  // namespace kelvo::skin
