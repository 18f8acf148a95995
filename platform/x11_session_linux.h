#pragma once
// Whether this process can reach an X server that sees the whole desktop.
// The features that watch the desktop through X11 (the front window, global
// hot keys) each say in their own words why they cannot work; this tells
// them which reason holds.

namespace kelvo::platform {

enum class TX11Session {
  Available,  // DISPLAY names an X server and no Wayland desktop is running
  Wayland,    // an X server, if any, sees only the programs run on it
  NoDisplay,  // no X server to ask
};

// Read from the environment at each call, never kept: the tests change it.
TX11Session CurrentX11Session();

}  // namespace kelvo::platform
