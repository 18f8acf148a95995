#include "platform/x11_session_linux.h"

#include <cstdlib>
#include <string_view>

namespace kelvo::platform {

TX11Session CurrentX11Session() {
  // A Wayland desktop runs an X server for older programs as well, so a
  // DISPLAY says nothing there: either sign of Wayland comes first.
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((session != nullptr && std::string_view(session) == "wayland") || (wayland != nullptr && *wayland != '\0')) {
    return TX11Session::Wayland;
  }
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return TX11Session::NoDisplay;
  return TX11Session::Available;
}

}  // namespace kelvo::platform
