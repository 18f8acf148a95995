#pragma once
// Profile (INI) files, with the rules of the Windows profile functions
// (profile_file_text.h): sections and keys matched without regard to case, a
// read that finds nothing yields the caller's default, a write changes its
// keys and leaves every other key and section untouched, and sections and
// keys are listed in file order.
//
// A ProfileFile is a short-lived batch: open it, read, queue writes, Commit
// once. The commit is one atomic replacement of the file with every queued
// key (platform/atomic_file.h), so a save of many keys costs one rewrite and
// a crash never leaves half of them written.
//
// Windows: the Win32 profile functions. A commit copies the file to a
// temporary file beside it (or starts one with a UTF-16LE byte-order mark
// when the file is new: the functions would otherwise write the ANSI code
// page and turn text outside it, such as "Pov下", into "?"), applies the
// writes to the copy with the profile functions and moves it over the file.
// Elsewhere: our own reader and writer, taking the file once when opened.
//
// Both: a file larger than kMaxSettingsFileBytes reads as missing and is
// never written; an existing file the user may not write stays as it is.
// Every refused commit reports "Unable to write to <path>".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace kelvo::platform {

class ProfileFile {
 public:
  virtual ~ProfileFile() = default;

  // The key's value, or nothing when the file, section or key is missing.
  // Reads see the file, not the writes queued in this batch.
  virtual std::optional<std::string> Read(std::string_view section, std::string_view key) const = 0;
  virtual std::vector<std::string> Sections() const = 0;
  virtual std::vector<std::string> Keys(std::string_view section) const = 0;
  // Keys() with their values, read in one pass.
  virtual std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const = 0;

  // Queues one key for the next Commit, creating the section when missing.
  // A text that the line format cannot hold (IsWritableProfileEntry) makes
  // the commit fail without writing anything.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // Queues the removal of every key named `key` (in any letter case) from
  // the section, as the Windows functions remove a key written with no
  // value; nothing when there is none.
  void Erase(std::string_view section, std::string_view key);
  // Writes every queued key in one replacement of the file and empties the
  // queue. On failure the file is as it was before the commit.
  TResult Commit();

  virtual const std::filesystem::path& Path() const = 0;

 protected:
  struct TWrite {
    std::string section, key, value;
    bool erase = false;  // the key goes instead
  };

 private:
  // The backend's replacement of the file with `writes` applied, in order;
  // called with at least one write, every one of them writable.
  virtual TResult Replace(const std::vector<TWrite>& writes) = 0;

  std::vector<TWrite> queue_;
};

// The message of every refused commit.
std::string UnableToWrite(const std::filesystem::path& path);

std::unique_ptr<ProfileFile> OpenProfileFile(const std::filesystem::path& path);

std::string ReadProfileString(const ProfileFile& file, std::string_view section, std::string_view key,
                              std::string_view fallback);

// Reads the value as an integer by the settings' rule:
// optional blanks and sign, decimal digits or a hex number after "$" or "0x";
// anything else, or a number outside 32 bits, yields `fallback`.
int ReadProfileInteger(const ProfileFile& file, std::string_view section, std::string_view key, int fallback);
std::optional<int> ParseProfileInteger(std::string_view text);

}  // namespace kelvo::platform
