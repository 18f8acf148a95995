#pragma once
// Facts about the machine that the output binding needs.

#include <filesystem>
#include <string>

namespace kelvo::platform {

// True when the processor architecture of the running system (not of this
// program) is 64-bit: a 32-bit program on 64-bit Windows still needs the
// 64-bit driver.
bool IsNative64Bit();

// `path` in the system's 8-bit encoding as the output library's text
// arguments expect it (the ANSI code page on Windows, UTF-8 elsewhere).
std::string NarrowPath(const std::filesystem::path& path);

}  // namespace kelvo::platform
