#pragma once
// The program's shipped files in a per-user data folder: the user's files
// seeded once, the program's own files brought up to date after an upgrade,
// as recorded in a stamp file in that folder.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace kelvo::platform {

// Shipped files that become the user's once copied (scripts, the games file,
// kv360.ini): a user folder only ever gets the ones it lacks.
inline constexpr std::string_view kUserEntries[] = {"script", "game", "kv360.ini"};
// Shipped files that belong to the program (model folders and table, skin,
// local pages): refreshed from a newer installation unless the user changed them.
inline constexpr std::string_view kProgramEntries[] = {"joy", "joy_model.js", "pages", "skin"};
// Every shipped file and folder of the program folder.
inline constexpr std::string_view kSeedEntries[] = {"joy",  "script",       "game",     "pages",
                                                    "skin", "joy_model.js", "kv360.ini"};

// The stamp in a user folder that names the installation its program files
// came from and what each copied file held.
inline constexpr std::string_view kAssetStampName = ".kelvo-assets";

// Copies each of `entries` from `from` into `to` where `to` lacks it; existing
// files are never overwritten, so the user's own changes survive a reinstall.
// Returns false when something could not be copied.
bool SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                std::span<const std::string_view> entries);

// What a refresh did, for those who watch its cost.
struct RefreshCounts {
  std::size_t filesRead = 0;  // installed files read to learn their contents
};

// Brings the program's own files (kProgramEntries) in `to` up to date with
// the installed ones in `sources` (the first source that has a file wins).
// Nothing happens while the installation is the one of the stamp, and no
// installed file is read while the file system shows the very files the
// stamp saw (names, numbers, sizes, times). After an
// upgrade a file is replaced only while it still holds what was copied there
// (a file copied before stamps existed counts as the program's under skin/
// and pages/, as the user's elsewhere); a model folder under joy/ in which
// the user changed or added anything is kept whole. Missing files are added.
// Returns false when something could not be copied; the stamp then keeps
// the old installation, so the next start tries again.
bool RefreshProgramFiles(std::span<const std::filesystem::path> sources, const std::filesystem::path& to,
                         RefreshCounts* counts = nullptr);

// Both of the above for a user folder: the user's entries seeded from each
// source, the program's files refreshed. False when something failed.
bool UpdateUserFolder(std::span<const std::filesystem::path> sources, const std::filesystem::path& to,
                      RefreshCounts* counts = nullptr);

}  // namespace kelvo::platform
