#include "platform/asset_refresh.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/file_identity.h"

namespace kelvo::platform {

namespace fs = std::filesystem;

namespace {

// The largest shipped file the user folder takes a copy of; pictures and
// model folders are far smaller.
constexpr std::size_t kMaxAssetBytes = 64 * 1024 * 1024;
constexpr std::string_view kStampHeader = "kelvo-assets 1";

// Installed files may be read-only (a package, a read-only mount); the
// user's copy is the user's to change, and ours to replace later.
void MakeOwnerWritable(const fs::path& file) {
  std::error_code ec;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

// Copies one file unless the target exists; true when the target exists after.
bool CopyIfMissing(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(target, ec)) return true;
  fs::create_directories(target.parent_path(), ec);
  if (!fs::copy_file(source, target, fs::copy_options::skip_existing, ec) || ec) return false;
  MakeOwnerWritable(target);
  return true;
}

// FNV-1a, 64 bits: tells one copy of a file from another, nothing more.
class Fnv64 {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 0x100000001b3ULL;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

std::optional<std::uint64_t> ParseHex(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::optional<std::uint64_t> HashFile(const fs::path& file) {
  const FileBytes read = ReadFileBounded(file, kMaxAssetBytes);
  if (read.status != ReadStatus::kOk) return std::nullopt;
  Fnv64 hash;
  hash.Add(read.bytes);
  return hash.value();
}

// A relative path as the stamp spells it: UTF-8 with "/" on every system.
std::string Key(const fs::path& relative) {
  const std::u8string text = relative.generic_u8string();
  return std::string(text.begin(), text.end());
}

struct InstalledFile {
  fs::path source;
  std::optional<std::string> identity;  // none when it cannot be looked at
  // Read when first needed: a start after which nothing changed reads none.
  std::optional<std::optional<std::uint64_t>> hash;  // inner none: unreadable
};

// The installed program files by key; the first source that has one wins.
std::map<std::string, InstalledFile> ListInstalled(std::span<const fs::path> sources) {
  std::map<std::string, InstalledFile> files;
  auto add = [&files](const fs::path& file, const fs::path& relative) {
    if (files.contains(Key(relative))) return;
    InstalledFile entry;
    entry.source = file;
    entry.identity = FileIdentity(file);
    files.emplace(Key(relative), std::move(entry));
  };
  for (const fs::path& from : sources) {
    for (std::string_view name : kProgramEntries) {
      const fs::path entry(std::u8string(name.begin(), name.end()));
      const fs::path source = from / entry;
      std::error_code ec;
      if (fs::is_regular_file(source, ec)) {
        add(source, entry);
        continue;
      }
      if (!fs::is_directory(source, ec)) continue;
      for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) add(it->path(), entry / it->path().lexically_relative(source));
      }
    }
  }
  return files;
}

std::optional<std::uint64_t> ContentHash(InstalledFile& file, RefreshCounts* counts) {
  if (!file.hash) {
    file.hash = HashFile(file.source);
    if (counts != nullptr) ++counts->filesRead;
  }
  return *file.hash;
}

// Which installation the files came from: its contents, not file times
// (an installer may keep the times of the package, and two builds of the
// same size may share a time to the second). The program's own files are
// about a megabyte, read only when the listing below has changed.
std::string Fingerprint(std::map<std::string, InstalledFile>& files, RefreshCounts* counts) {
  Fnv64 hash;
  for (auto& [key, file] : files) {
    const std::optional<std::uint64_t> content = ContentHash(file, counts);
    hash.Add(key);
    hash.Add(std::string_view("\0", 1));
    hash.Add(content ? Hex(*content) : std::string("unreadable"));
    hash.Add("\n");
  }
  return Hex(hash.value());
}

// The installed files as the file system names and numbers them, read
// without opening one. While it is the stamp's, the installation is the
// stamp's too: any copy, unpacking or replacement changes it. None when a
// file cannot be looked at (its contents then decide).
std::optional<std::string> Listing(const std::map<std::string, InstalledFile>& files) {
  Fnv64 hash;
  for (const auto& [key, file] : files) {
    if (!file.identity) return std::nullopt;
    hash.Add(key);
    hash.Add(std::string_view("\0", 1));
    hash.Add(*file.identity);
    hash.Add("\n");
  }
  return Hex(hash.value());
}

struct Stamp {
  std::string bundle;
  std::string listing;                         // empty: none recorded
  std::map<std::string, std::uint64_t> files;  // what each copied file held
};

// A damaged or foreign stamp reads as none: the files then count as copied
// before stamps existed.
Stamp ReadStamp(const fs::path& file) {
  Stamp stamp;
  const FileBytes read = ReadFileBounded(file, kMaxSettingsFileBytes);
  if (read.status != ReadStatus::kOk) return stamp;
  std::string_view text = read.bytes;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (first) {
      if (line != kStampHeader) return {};
      first = false;
    } else if (line.starts_with("bundle ")) {
      stamp.bundle = std::string(line.substr(7));
    } else if (line.starts_with("listing ")) {
      stamp.listing = std::string(line.substr(8));
    } else if (line.size() > 17 && line[16] == ' ') {
      if (auto hash = ParseHex(line.substr(0, 16))) stamp.files[std::string(line.substr(17))] = *hash;
    }
  }
  return stamp;
}

std::string FormatStamp(const Stamp& stamp) {
  std::string text = std::string(kStampHeader) + "\nbundle " + stamp.bundle + "\n";
  // Older programs skip a line they do not know.
  if (!stamp.listing.empty()) text += "listing " + stamp.listing + "\n";
  for (const auto& [key, hash] : stamp.files) text += Hex(hash) + " " + key + "\n";
  return text;
}

bool WriteStamp(const fs::path& file, const Stamp& stamp) {
  const std::string text = FormatStamp(stamp);
  return WriteFileAtomically(file, std::as_bytes(std::span(text.data(), text.size())), nullptr);
}

// A change by the user protects a model folder (joy/<model>) as a whole,
// any other file by itself.
std::string ProtectedUnit(std::string_view key) {
  if (key.starts_with("joy/")) {
    if (const std::size_t slash = key.find('/', 4); slash != std::string_view::npos) {
      return std::string(key.substr(0, slash));
    }
  }
  return std::string(key);
}

// Skin and pages are the program's look; the program offers no way to edit
// them, so a copy of unknown origin there is an old copy of ours.
bool UserMayEdit(std::string_view key) { return !key.starts_with("skin/") && !key.starts_with("pages/"); }

bool ReplaceWithCopy(const fs::path& source, const fs::path& target) {
  const FileBytes read = ReadFileBounded(source, kMaxAssetBytes);
  if (read.status != ReadStatus::kOk) return false;
  MakeOwnerWritable(target);
  return WriteFileAtomically(target, std::as_bytes(std::span(read.bytes.data(), read.bytes.size())), nullptr);
}

}  // namespace

bool SeedFolder(const fs::path& from, const fs::path& to, std::span<const std::string_view> entries) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return false;
  bool ok = true;
  for (std::string_view name : entries) {
    const fs::path source = from / fs::path(std::u8string(name.begin(), name.end()));
    if (fs::is_regular_file(source, ec)) {
      ok = CopyIfMissing(source, to / source.filename()) && ok;
      continue;
    }
    if (!fs::is_directory(source, ec)) continue;
    // File by file, so a folder the user already has still gets the files it
    // lacks and keeps the ones the user changed.
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const fs::path target = to / source.filename() / fs::relative(it->path(), source, ec);
      ok = CopyIfMissing(it->path(), target) && ok;
    }
    if (ec) ok = false;
  }
  return ok;
}

bool RefreshProgramFiles(std::span<const fs::path> sources, const fs::path& to, RefreshCounts* counts) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return false;
  std::map<std::string, InstalledFile> installed = ListInstalled(sources);
  const fs::path stampFile = to / fs::path(std::u8string(kAssetStampName.begin(), kAssetStampName.end()));
  const Stamp old = ReadStamp(stampFile);
  Stamp next;
  next.listing = Listing(installed).value_or(std::string());
  // The same files as last time: the same installation, nothing to read.
  const bool sameFiles = !next.listing.empty() && next.listing == old.listing && !old.bundle.empty();
  next.bundle = sameFiles ? old.bundle : Fingerprint(installed, counts);
  const bool upgraded = next.bundle != old.bundle;

  auto installedHash = [&installed, counts](const std::string& key) -> std::optional<std::uint64_t> {
    const auto file = installed.find(key);
    return file == installed.end() ? std::nullopt : ContentHash(file->second, counts);
  };
  auto recorded = [&old](const std::string& key) -> std::optional<std::uint64_t> {
    const auto found = old.files.find(key);
    return found == old.files.end() ? std::nullopt : std::optional(found->second);
  };

  // Model folders the user changed: a file that differs from what was copied
  // there, or one that the installation never had.
  std::set<std::string> changedUnits;
  if (upgraded) {
    const fs::path joy = to / "joy";
    for (auto it = fs::recursive_directory_iterator(joy, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      std::error_code fileEc;
      if (!it->is_regular_file(fileEc)) continue;
      const std::string key = Key(fs::path("joy") / it->path().lexically_relative(joy));
      const std::optional<std::uint64_t> mine = HashFile(it->path());
      const std::optional<std::uint64_t> known = recorded(key) ? recorded(key) : installedHash(key);
      if (!mine || !known || *mine != *known) changedUnits.insert(ProtectedUnit(key));
    }
  }

  bool ok = true;
  // A new listing of the same installation (reinstalled, copied) is kept,
  // so that the next start need not read the files again.
  bool changed = upgraded || next.listing != old.listing;
  for (const auto& [key, file] : installed) {
    const fs::path target = to / fs::path(std::u8string(key.begin(), key.end()));
    if (!fs::exists(target, ec)) {
      // Missing files come back whatever the installation; nothing is lost.
      const auto hash = installedHash(key);
      if (hash && CopyIfMissing(file.source, target)) {
        next.files[key] = *hash;
        changed = true;
      } else {
        ok = false;
      }
      continue;
    }
    if (!upgraded) {
      if (const auto known = recorded(key)) next.files[key] = *known;
      continue;
    }
    const auto theirs = installedHash(key);
    const auto mine = HashFile(target);
    if (!theirs || !mine) {
      ok = false;
      if (const auto known = recorded(key)) next.files[key] = *known;
      continue;
    }
    if (*mine == *theirs) {
      next.files[key] = *theirs;
      continue;
    }
    const auto known = recorded(key);
    const bool ours = known ? *known == *mine : !UserMayEdit(key);
    if (ours && !changedUnits.contains(ProtectedUnit(key))) {
      if (ReplaceWithCopy(file.source, target)) {
        next.files[key] = *theirs;
        continue;
      }
      ok = false;
    }
    // Kept: a file the user changed stays the user's after later upgrades too.
    if (known) next.files[key] = *known;
  }

  if (!ok) {
    next.bundle = old.bundle;
    next.listing = old.listing;
  }
  if (changed && !WriteStamp(stampFile, next)) ok = false;
  return ok;
}

bool UpdateUserFolder(std::span<const fs::path> sources, const fs::path& to, RefreshCounts* counts) {
  bool ok = true;
  for (const fs::path& source : sources) ok = SeedFolder(source, to, kUserEntries) && ok;
  return RefreshProgramFiles(sources, to, counts) && ok;
}

}  // namespace kelvo::platform
