#pragma once
// Why the mapping is paused. While any reason stands the controller
// produces nothing: no mapping plays and a virtual 360 pad sees the
// controller at rest. Each reason is set and ended by its owner (the user's
// pause and resume, a virtual 360 game that runs without its pad); a resume
// by the user ends them all (prAll).

#include <cstdint>

namespace kelvo {

enum TPauseReason : std::uint8_t {
  prUser = 1u << 0,            // the user paused the mapping
  prGameWithoutPad = 1u << 1,  // a virtual 360 game runs without its virtual pad
  prAll = 0xFFu,
};

}  // namespace kelvo
