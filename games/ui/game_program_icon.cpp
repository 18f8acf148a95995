/*
 * Turns what the platform reports for a program into a QIcon. Raw pixels come first, if their
 * count fits the stated size; otherwise the name is used, as a file path or a theme entry.
 */
#include "games/ui/game_program_icon.h"

#include <QImage>
#include <QPixmap>
#include <cstring>

#include "platform/program_icon.h"

namespace kelvo {

QIcon GameProgramIcon(const std::filesystem::path& program) {
  const auto icon = platform::ProgramIconOf(program);
  if (!icon) return {};
  // The count must equal width times height, or the row copies below could read past the end of
  // the pixels.
  if (!icon->pixels.empty() && icon->width > 0 && icon->height > 0 &&
      icon->pixels.size() == static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height)) {
    QImage image(icon->width, icon->height, QImage::Format_ARGB32);
    for (int y = 0; y < icon->height; ++y) {
      std::memcpy(image.scanLine(y), icon->pixels.data() + static_cast<std::size_t>(y) * icon->width,
                  static_cast<std::size_t>(icon->width) * sizeof(std::uint32_t));
    }
    return QIcon(QPixmap::fromImage(image));
  }
  if (icon->themeName.empty()) return {};
  const QString name = QString::fromStdString(icon->themeName);
  // Desktop entries may name a picture file instead of a theme icon.
  if (name.startsWith(QLatin1Char('/'))) return QIcon(name);
  return QIcon::fromTheme(name);
}

}  // namespace kelvo
