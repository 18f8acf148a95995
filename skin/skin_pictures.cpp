#include "skin/skin_pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <vector>

#include "skin/path_text.h"
#include "skin/picture_cache.h"

namespace kelvo::skin {

namespace {

// Far beyond any picture of the skin.
constexpr qint64 kMaxPictureFileBytes = 16 * 1024 * 1024;
// Decoded pictures are written this long after they were first needed, when
// the window has long been shown.
constexpr int kCacheWriteDelayMs = 3000;

struct TPendingWrite {
  QString cacheFile;
  QByteArray source;
  QImage image;
};

// The pictures of this run. Written and read on the main thread only, as
// every QPixmap is.
struct TPictures {
  std::filesystem::path folder;
  std::filesystem::path cacheFolder;
  QHash<QString, QPixmap> loaded;  // by file, null pixmaps for missing files too
  std::vector<TPendingWrite> pending;
  bool flushScheduled = false;
  bool cleanupRegistered = false;
};

TPictures& Pictures() {
  static TPictures pictures;
  return pictures;
}

// Pixmaps must not outlive the application object.
void ForgetPictures() {
  Pictures().loaded.clear();
  Pictures().pending.clear();
  Pictures().flushScheduled = false;
  Pictures().cleanupRegistered = false;
}

qreal DeviceRatio() { return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0; }

QString DenseName(const QString& file) {
  const QFileInfo info(file);
  return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
}

QByteArray ReadPictureFile(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxPictureFileBytes) return {};
  return f.readAll();
}

void ScheduleFlush() {
  TPictures& pictures = Pictures();
  if (pictures.flushScheduled) return;
  if (QCoreApplication::instance() == nullptr) {
    FlushPictureCache();
    return;
  }
  pictures.flushScheduled = true;
  QTimer::singleShot(kCacheWriteDelayMs, QCoreApplication::instance(), [] { FlushPictureCache(); });
}

// The picture of one file of the skin: from the cache folder when it holds
// this file's pixels, else decoded (and queued for the cache).
QImage ReadSkinPicture(const QString& file) {
  const QByteArray source = ReadPictureFile(file);
  if (source.isEmpty()) return {};
  TPictures& pictures = Pictures();
  QString cacheFile;
  if (!pictures.cacheFolder.empty()) {
    cacheFile =
        ToQString(pictures.cacheFolder / (QFileInfo(file).fileName() + QStringLiteral(".pixels")).toStdU16String());
    QImage cached = ReadCachedPicture(cacheFile, source);
    if (!cached.isNull()) return cached;
  }
  QImage image = DecodePicture(source, file);
  if (!image.isNull() && !cacheFile.isEmpty()) {
    pictures.pending.push_back(TPendingWrite{cacheFile, source, image});
    ScheduleFlush();
  }
  return image;
}

}  // namespace

void SetPictureFolder(const std::filesystem::path& folder) { Pictures().folder = folder; }
std::filesystem::path PictureFolder() { return Pictures().folder; }
void SetPictureCacheFolder(const std::filesystem::path& folder) { Pictures().cacheFolder = folder; }

QPixmap LoadPicture(const QString& file) {
  if (DeviceRatio() > 1.0) {
    const QString dense = DenseName(file);
    if (QFileInfo::exists(dense)) {
      QPixmap pixmap = QPixmap::fromImage(DecodePicture(ReadPictureFile(dense), dense));
      if (!pixmap.isNull()) {
        pixmap.setDevicePixelRatio(2.0);
        return pixmap;
      }
    }
  }
  return QPixmap::fromImage(DecodePicture(ReadPictureFile(file), file));
}

QPixmap Picture(const QString& name) {
  TPictures& pictures = Pictures();
  const QString file = ToQString(pictures.folder / (name.toStdU16String() + u".png"));
  const bool dense = DeviceRatio() > 1.0;
  const QString key = dense ? DenseName(file) : file;
  if (const auto found = pictures.loaded.constFind(key); found != pictures.loaded.constEnd()) return *found;
  if (!pictures.cleanupRegistered && QCoreApplication::instance() != nullptr) {
    qAddPostRoutine(ForgetPictures);
    pictures.cleanupRegistered = true;
  }
  QPixmap pixmap;
  if (dense) {
    pixmap = QPixmap::fromImage(ReadSkinPicture(key));
    if (!pixmap.isNull()) pixmap.setDevicePixelRatio(2.0);
  }
  if (pixmap.isNull()) pixmap = QPixmap::fromImage(ReadSkinPicture(file));
  pictures.loaded.insert(key, pixmap);
  return pixmap;
}

void FlushPictureCache() {
  TPictures& pictures = Pictures();
  pictures.flushScheduled = false;
  std::vector<TPendingWrite> pending;
  pending.swap(pictures.pending);
  for (const TPendingWrite& write : pending) WriteCachedPicture(write.cacheFile, write.source, write.image);
}

}  // namespace kelvo::skin
