#include "games/ui/game_icons.h"

#include <QCoreApplication>
#include <QImageReader>
#include <system_error>

#include "skin/skin_pictures.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {
// Game pictures are small; anything larger is not one.
constexpr std::uintmax_t kMaxPictureBytes = 4u * 1024u * 1024u;
}  // namespace

TMessage StartGameMessage(const TGameItemValues& values) {
  TMessage m;
  m.id = WM_START_GAME;
  m.game.rf_Exe = values.exe;
  m.game.rf_Script = GamePath(values.script);
  m.game.rf_GameType = values.gameType;
  return m;
}

QPixmap GenericGameIcon() { return skin::Picture(QStringLiteral("game_generic")); }

QPixmap GameIcon(const TGameIconSource& source, const fs::path& exe, int size) {
  if (source) {
    const QIcon icon = source(exe);
    if (!icon.isNull()) {
      QPixmap picture = icon.pixmap(size, size);
      if (!picture.isNull()) return picture;
    }
  }
  return GenericGameIcon();
}

QPixmap LoadGamePicture(const fs::path& file, int size) {
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return {};
  const std::uintmax_t bytes = fs::file_size(file, ec);
  if (ec || bytes > kMaxPictureBytes) return {};
  QImageReader reader(PathText(file));
  // A picture that claims a huge size is refused before it is decoded.
  const QSize full = reader.size();
  if (!full.isValid() || full.width() > 4096 || full.height() > 4096) return {};
  reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio));
  const QImage image = reader.read();
  if (image.isNull()) return {};
  return QPixmap::fromImage(image);
}

QString GameTypeText(std::int32_t gameType) {
  // A context of its own: one game's type, where the filters name a kind of
  // games with the same Chinese words.
  return gameType == 0 ? QCoreApplication::translate("GameType", "网络游戏")
                       : QCoreApplication::translate("GameType", "单机游戏");
}

}  // namespace kelvo
