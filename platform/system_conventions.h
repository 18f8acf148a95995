#pragma once
// Conventions of the running system that portable code asks about instead
// of testing which system it was built for: how file names compare, how a
// shared library's file is named, and which interface fonts show Chinese.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::platform {

// True where the file system ignores the letter case of names (Windows);
// a Linux file system tells "Race" from "race".
bool PathsIgnoreCase();

// The file name of the shared library called `name`: "KV.dll" on Windows,
// "libKV.so" on Linux.
std::filesystem::path SharedLibraryFileName(std::string_view name);

// True where a program is known by its file name's extension (Windows:
// .exe); a Linux program is any file the user may run, whatever its name.
bool ProgramsHaveExtensions();

// True where a Steam game is started through Steam's address of it
// ("steam://rungameid/<number>", run_program.h); on Windows a game's own
// program starts it.
bool SteamGamesStartByAddress();

// The interface font families that ship with the system and cover Chinese,
// the preferred first.
std::vector<std::string> ChineseUiFontFamilies();

}  // namespace kelvo::platform
