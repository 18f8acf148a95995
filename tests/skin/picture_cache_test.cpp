// The skin's decoded pictures on disk: a cache file gives back exactly the
// pixels written, and any file that no longer belongs to the picture's PNG
// (changed picture, cut-off or damaged file, another format version) reads
// as missing, so that the PNG is decoded again.
#include "skin/picture_cache.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/platform/temp_folder.h"

namespace kelvo::skin {
namespace {

namespace fs = std::filesystem;
using kelvo::testing::TempFolder;

QString ToQString(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }

// A picture as the skin has them: a gradient with a half-transparent part.
QImage TestPicture(bool alpha) {
  QImage image(37, 21, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixelColor(x, y, QColor(x * 6, y * 12, (x + y) * 4, alpha && x > 20 ? 128 : 255));
    }
  }
  return image;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

std::string ReadAll(const fs::path& file) {
  QFile f(ToQString(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

void WriteAll(const fs::path& file, const std::string& bytes) {
  QFile f(ToQString(file));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

TEST(PictureCache, GivesBackThePixelsItWasGiven) {
  TempFolder dir;
  for (const bool alpha : {true, false}) {
    const QImage picture = TestPicture(alpha);
    const QByteArray png = Png(picture);
    const QImage decoded = DecodePicture(png, QStringLiteral("tile.png"));
    ASSERT_FALSE(decoded.isNull());
    // Into a folder that is not there yet.
    const fs::path file = dir.path() / "cache" / "skin" / (alpha ? "a.png.pixels" : "b.png.pixels");
    ASSERT_TRUE(WriteCachedPicture(ToQString(file), png, decoded));
    const QImage cached = ReadCachedPicture(ToQString(file), png);
    ASSERT_FALSE(cached.isNull()) << alpha;
    EXPECT_EQ(cached.format(), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    EXPECT_EQ(cached.size(), picture.size());
    EXPECT_EQ(cached, decoded.convertToFormat(cached.format())) << alpha;
  }
  // Nothing but the cache files is left in the folder.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path() / "cache" / "skin")) {
    EXPECT_EQ(entry.path().extension(), ".pixels") << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 2);
}

TEST(PictureCache, FileThatNoLongerBelongsToThePictureReadsAsMissing) {
  TempFolder dir;
  const QByteArray png = Png(TestPicture(true));
  const fs::path file = dir.path() / "main_bg.png.pixels";
  ASSERT_TRUE(WriteCachedPicture(ToQString(file), png, DecodePicture(png, QStringLiteral("main_bg.png"))));
  const std::string good = ReadAll(file);
  ASSERT_GT(good.size(), 56U);
  constexpr std::size_t kWidthAt = 16;  // after the magic, version and format
  constexpr std::size_t kPixelsAt = 56;

  auto patched = [&good](std::size_t at, std::uint32_t value) {
    std::string bytes = good;
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
  };
  QByteArray otherPng = png;
  otherPng[otherPng.size() / 2] = static_cast<char>(otherPng[otherPng.size() / 2] ^ 0x01);
  const struct {
    const char* what;
    std::string bytes;  // the cache file; "(none)" for no file
    QByteArray source;
  } cases[] = {
      {"no file", "(none)", png},
      {"empty", "", png},
      {"header cut off", good.substr(0, 20), png},
      {"pixels cut off", good.substr(0, good.size() - 1), png},
      {"a byte too many", good + "x", png},
      {"a pixel changed", patched(good.size() - 8, 0x12345678), png},
      {"another magic", "XVPIXELS" + good.substr(8), png},
      {"another version", patched(8, 99), png},
      {"an unknown pixel format", patched(12, 0xFFFF), png},
      {"no width", patched(kWidthAt, 0), png},
      {"a huge width", patched(kWidthAt, 0xFFFFFFFF), png},
      {"a huge height", patched(kWidthAt + 4, 0x7FFFFFFF), png},
      {"another line length", patched(kWidthAt + 8, 4), png},
      {"only the header", good.substr(0, kPixelsAt), png},
      {"the picture changed, same size", good, otherPng},
      {"the picture changed, other size", good, png + "trailing"},
      {"garbage of the right size", std::string(good.size(), '\xA5'), png},
  };
  for (const auto& c : cases) {
    fs::remove(file);
    if (c.bytes != "(none)") WriteAll(file, c.bytes);
    EXPECT_TRUE(ReadCachedPicture(ToQString(file), c.source).isNull()) << c.what;
  }
  // Written again over the damaged one, it is taken again.
  ASSERT_TRUE(WriteCachedPicture(ToQString(file), png, DecodePicture(png, QStringLiteral("main_bg.png"))));
  EXPECT_FALSE(ReadCachedPicture(ToQString(file), png).isNull());
}

TEST(PictureCache, CacheThatCannotBeWrittenIsNoFailureOfThePicture) {
  TempFolder dir;
  const QByteArray png = Png(TestPicture(false));
  const QImage decoded = DecodePicture(png, QStringLiteral("tile.png"));
  // The cache folder's place is taken by a file.
  WriteAll(dir.path() / "cache", "not a folder");
  EXPECT_FALSE(WriteCachedPicture(ToQString(dir.path() / "cache" / "tile.png.pixels"), png, decoded));
  EXPECT_EQ(ReadAll(dir.path() / "cache"), "not a folder");
  EXPECT_FALSE(WriteCachedPicture(ToQString(dir.path() / "x.pixels"), png, QImage()));
  EXPECT_FALSE(fs::exists(dir.path() / "x.pixels"));
}

TEST(PictureCache, PngIsDecodedAndOtherBytesUnderItsNameToo) {
  const QImage picture = TestPicture(true);
  EXPECT_EQ(DecodePicture(Png(picture), QStringLiteral("a.PNG")).size(), picture.size());
  // A model picture saved by hand as another format under a PNG's name.
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "BMP"));
  EXPECT_EQ(DecodePicture(bmp, QStringLiteral("front.png")).size(), picture.size());
  EXPECT_TRUE(DecodePicture(QByteArray("not a picture"), QStringLiteral("front.png")).isNull());
  EXPECT_TRUE(DecodePicture(Png(picture).left(40), QStringLiteral("front.png")).isNull());
}

}  // namespace
}  // namespace kelvo::skin
