#pragma once
// Placing our XInput module and the 360 settings beside a game that runs in
// virtual 360 mode. A 64-bit game cannot load a 32-bit module, so the program
// folder holds two builds: "xinput1_3.dll" (i686) and "x64/xinput1_3.dll"
// (x86-64); the game's own executable says which one it needs.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace kelvo {

inline constexpr std::string_view kXInputModuleName = "xinput1_3.dll";

// The PE machine field of an executable's first bytes (its DOS header and,
// as far as `head` reaches, its PE header); 0 when the bytes are not a PE
// image or end before the field.
std::uint16_t PeMachine(std::span<const std::uint8_t> head);

// Reads at most the DOS header and the PE signature and machine field of
// `exe`; 0 when the file is missing, unreadable or not a PE image.
std::uint16_t PeMachineOfFile(const std::filesystem::path& exe);

// The module for a game's executable, relative to the program folder:
// "x64/xinput1_3.dll" for x86-64 images; "xinput1_3.dll" for i386 images and
// for everything unknown or unreadable (what a game got before there were
// two builds).
std::filesystem::path XInputModuleFor(const std::filesystem::path& gameExe);

// Copies the module that fits `gameExe` and "kv360.ini" from the program
// folder into the folder of `gameExe`, each replacing a file of that name.
// Each copy on its own: a missing source, a folder that cannot be written or
// a copy of a file onto itself skips that copy; the caller starts the game
// regardless, so nothing is reported. A game in the program folder gets
// nothing: the program's own files stay as they are.
void DeployXInput(const std::filesystem::path& programFolder, const std::filesystem::path& gameExe);

}  // namespace kelvo
