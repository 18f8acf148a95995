#pragma once
// What the games page and the main window's game strip share: the icon of a
// game, the values a game's control carries and the start request they send.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/messages.h"
#include "skin/path_text.h"

namespace kelvo {

// The icon of a game's executable or shortcut; a null icon when the file
// gives none. The program wires the platform's icon reader here.
using TGameIconSource = std::function<QIcon(const std::filesystem::path& exe)>;

// The values a game's control carries; a double-click uses these, not the
// game list's record.
struct TGameItemValues {
  QString name;               // text
  std::filesystem::path exe;  // tag string
  std::int32_t gameType = 0;  // tag
  QString script;             // hint
};

// The request to start the game of a control ($1414).
TMessage StartGameMessage(const TGameItemValues& values);

// Our own picture for a game without one.
QPixmap GenericGameIcon();

// The picture of a game: the icon source's, else the generic one.
QPixmap GameIcon(const TGameIconSource& source, const std::filesystem::path& exe, int size);

// A picture file of at most a few MiB (pictures come from the network),
// scaled to fit `size`; null when it cannot be read.
QPixmap LoadGamePicture(const std::filesystem::path& file, int size);

// The game list keeps UTF-8 text; Qt and the file system take it here.
inline std::filesystem::path GamePath(const QString& text) { return std::filesystem::path(text.toStdU16String()); }
inline std::filesystem::path GamePath(const std::string& utf8) { return GamePath(QString::fromStdString(utf8)); }
inline QString PathText(const std::filesystem::path& path) { return skin::ToQString(path); }

// "网络游戏" for 0, "单机游戏" for 1.
QString GameTypeText(std::int32_t gameType);

}  // namespace kelvo
