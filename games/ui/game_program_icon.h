#pragma once
// The icon of a game's program for the games page and the strip: the
// executable's or shortcut's own icon on Windows, the icon-theme entry named
// by its desktop entry on Linux. A null icon when there is none; the caller
// shows its generic game picture then.

#include <QIcon>
#include <filesystem>

namespace kelvo {

QIcon GameProgramIcon(const std::filesystem::path& program);

}  // namespace kelvo
