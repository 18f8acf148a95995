#pragma once
// Profile (INI) files read and written key by key, with the rules of the
// Windows profile functions: sections and keys are matched without regard to
// case, a read that finds nothing yields the caller's default, a write
// changes one key and leaves every other key and section untouched, and
// sections and keys are listed in file order.
//
// Windows: the Win32 profile functions themselves. A file that does not
// exist yet is first created with a UTF-16LE byte-order mark, because the
// profile functions would otherwise write it in the ANSI code page and turn
// text outside it (Chinese keys, paths) into "?"; existing files keep their
// encoding.
// Elsewhere: our own reader and writer (UTF-8, or UTF-16LE after FF FE),
// every write replacing the file atomically.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::platform {

class ProfileFile {
 public:
  virtual ~ProfileFile() = default;

  // The key's value, or nothing when the file, section or key is missing
  // (a file too large to be a settings file reads as missing).
  virtual std::optional<std::string> Read(std::string_view section, std::string_view key) const = 0;
  // Writes one key, creating the file and the section when missing. False,
  // with a reason in `error` when given, when the system refuses the write or
  // the text cannot be held by the line format (a line break, "=" in a key).
  virtual bool Write(std::string_view section, std::string_view key, std::string_view value, std::string* error) = 0;

  virtual std::vector<std::string> Sections() const = 0;
  virtual std::vector<std::string> Keys(std::string_view section) const = 0;

  virtual const std::filesystem::path& Path() const = 0;
};

std::unique_ptr<ProfileFile> OpenProfileFile(const std::filesystem::path& path);

std::string ReadProfileString(const ProfileFile& file, std::string_view section, std::string_view key,
                              std::string_view fallback);

// Reads the value as an integer the way the settings have always been read:
// optional blanks and sign, decimal digits or a hex number after "$" or "0x";
// anything else, or a number outside 32 bits, yields `fallback`.
int ReadProfileInteger(const ProfileFile& file, std::string_view section, std::string_view key, int fallback);
std::optional<int> ParseProfileInteger(std::string_view text);

}  // namespace kelvo::platform
