#pragma once
// The system's name of a key outside the program's built-in list, as the
// keyboard layout gives it (for example "Shift" for virtual key 0x10).

#include <cstdint>
#include <string>

namespace kelvo::platform {

// UTF-8 name of the virtual key `vk`; empty when the key has no scan code or
// the system has no name for it.
std::string SystemKeyName(std::uint8_t vk);

}  // namespace kelvo::platform
