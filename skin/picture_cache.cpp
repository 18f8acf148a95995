#include "skin/picture_cache.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <array>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/atomic_file.h"

namespace kelvo::skin {

namespace {

// Bumped whenever the layout below or the way pixels are prepared changes:
// files of another version read as missing.
constexpr std::uint32_t kVersion = 1;
constexpr std::array<char, 8> kMagic{'K', 'V', 'P', 'I', 'X', 'E', 'L', 'S'};
// Far beyond any picture of the skin; a larger size is a damaged header.
constexpr std::uint32_t kMaxSide = 8192;

struct THeader {
  std::array<char, 8> magic;
  std::uint32_t version;
  std::uint32_t format;  // QImage::Format of the pixels
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t bytesPerLine;
  std::uint32_t reserved;
  std::uint64_t sourceSize;  // the PNG file the pixels were decoded from
  std::uint64_t sourceHash;
  std::uint64_t pixelHash;  // of the pixels that follow
};
static_assert(sizeof(THeader) == 56, "the cache file's header has no padding");

bool KnownFormat(std::uint32_t format) {
  return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

// The format a picture is drawn from: what QPixmap would turn it into anyway.
QImage DrawingFormat(const QImage& image) {
  const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  return image.format() == format ? image : image.convertToFormat(format);
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 29);
}

std::filesystem::path PathOf(const QString& file) { return std::filesystem::path(file.toStdU16String()); }

}  // namespace

std::uint64_t PictureHash(QByteArrayView bytes) {
  // Four independent lanes of 8 bytes: a megabyte of pixels hashes in a
  // fraction of a millisecond, well below what decoding it costs.
  std::array<std::uint64_t, 4> lane{0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
                                    0x082EFA98EC4E6C89ULL};
  const char* p = bytes.data();
  std::size_t n = static_cast<std::size_t>(bytes.size());
  while (n >= 32) {
    for (std::size_t i = 0; i < 4; ++i) {
      std::uint64_t word = 0;
      std::memcpy(&word, p + i * 8, 8);
      lane[i] = Mix(lane[i], word);
    }
    p += 32;
    n -= 32;
  }
  std::uint64_t h = static_cast<std::uint64_t>(bytes.size());
  for (const std::uint64_t l : lane) h = Mix(h, l);
  while (n > 0) {
    std::uint64_t word = 0;
    const std::size_t take = n < 8 ? n : 8;
    std::memcpy(&word, p, take);
    h = Mix(h, word ^ (static_cast<std::uint64_t>(take) << 59));
    p += take;
    n -= take;
  }
  return Mix(h, 0);
}

QImage ReadCachedPicture(const QString& cacheFile, QByteArrayView source) {
  QFile file(cacheFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  THeader header{};
  if (file.read(reinterpret_cast<char*>(&header), sizeof header) != static_cast<qint64>(sizeof header)) return {};
  if (header.magic != kMagic || header.version != kVersion || !KnownFormat(header.format)) return {};
  if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide) return {};
  if (header.sourceSize != static_cast<std::uint64_t>(source.size()) || header.sourceHash != PictureHash(source)) {
    return {};  // the picture changed since: stale
  }
  const qint64 pixelBytes = static_cast<qint64>(header.bytesPerLine) * header.height;
  if (file.size() != static_cast<qint64>(sizeof header) + pixelBytes) return {};
  QImage image(static_cast<int>(header.width), static_cast<int>(header.height),
               static_cast<QImage::Format>(header.format));
  if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(header.bytesPerLine)) return {};
  if (file.read(reinterpret_cast<char*>(image.bits()), pixelBytes) != pixelBytes) return {};
  const QByteArrayView pixels(image.constBits(), pixelBytes);
  if (PictureHash(pixels) != header.pixelHash) return {};
  return image;
}

bool WriteCachedPicture(const QString& cacheFile, QByteArrayView source, const QImage& decoded) {
  const QImage image = DrawingFormat(decoded);
  if (image.isNull() || static_cast<std::uint32_t>(image.width()) > kMaxSide ||
      static_cast<std::uint32_t>(image.height()) > kMaxSide) {
    return false;
  }
  const QFileInfo target(cacheFile);
  if (!QDir().mkpath(target.absolutePath())) return false;
  const qint64 pixelBytes = static_cast<qint64>(image.bytesPerLine()) * image.height();
  THeader header{};
  header.magic = kMagic;
  header.version = kVersion;
  header.format = static_cast<std::uint32_t>(image.format());
  header.width = static_cast<std::uint32_t>(image.width());
  header.height = static_cast<std::uint32_t>(image.height());
  header.bytesPerLine = static_cast<std::uint32_t>(image.bytesPerLine());
  header.sourceSize = static_cast<std::uint64_t>(source.size());
  header.sourceHash = PictureHash(source);
  header.pixelHash = PictureHash(QByteArrayView(image.constBits(), pixelBytes));

  // Written as every store writes its files (a temporary file renamed over
  // the old one), which also works where a plain rename does not replace.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(sizeof header) + pixelBytes);
  bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(image.constBits()), pixelBytes);
  return WriteFileAtomically(
      PathOf(cacheFile), std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))), nullptr);
}

QImage DecodePicture(const QByteArray& bytes, const QString& fileName) {
  if (QFileInfo(fileName).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (!image.isNull()) return image;
    // Another format under a PNG's name (a model picture saved by hand):
    // the plugins may know it.
  }
  return QImage::fromData(bytes);
}

}  // namespace kelvo::skin
