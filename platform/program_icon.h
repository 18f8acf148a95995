#pragma once
// The icon a game is shown with, without any toolkit type: the UI turns the
// pixels (or the theme name) into its own picture.
//
// Windows: the first icon of the executable, or of a shortcut's icon location
// (else its target), as 32-bit pixels. Linux: the Icon= value of a desktop
// entry, either the .desktop file itself or one in the usual application
// folders whose Exec starts this program (by full path, else by file name);
// the UI looks that name up in the icon theme.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::platform {

struct ProgramIcon {
  int width = 0;
  int height = 0;
  // width * height pixels, rows top to bottom, 0xAARRGGBB, not premultiplied.
  std::vector<std::uint32_t> pixels;
  // An icon theme name or an absolute picture path (Linux), when there are
  // no pixels.
  std::string themeName;
};

// Nothing when the program has no icon we can find.
std::optional<ProgramIcon> ProgramIconOf(const std::filesystem::path& program);

}  // namespace kelvo::platform
