#include "platform/profile_file.h"

#include <cstdint>
#include <utility>

#include "platform/profile_file_text.h"
#include "platform/unicode_text.h"

namespace kelvo::platform {

void ProfileFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  queue_.push_back(TWrite{std::string(section), std::string(key), std::string(value)});
}

void ProfileFile::Erase(std::string_view section, std::string_view key) {
  queue_.push_back(TWrite{std::string(section), std::string(key), std::string(), true});
}

TResult ProfileFile::Commit() {
  const std::vector<TWrite> writes = std::exchange(queue_, {});
  if (writes.empty()) return TResult::Success();
  for (const TWrite& w : writes) {
    if (!IsWritableProfileEntry(w.section, w.key, w.value)) return TResult::Failure(UnableToWrite(Path()));
  }
  return Replace(writes);
}

std::string UnableToWrite(const std::filesystem::path& path) { return "Unable to write to " + PathToUtf8(path); }

std::string ReadProfileString(const ProfileFile& file, std::string_view section, std::string_view key,
                              std::string_view fallback) {
  auto value = file.Read(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

std::optional<int> ParseProfileInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > 0x1'0000'0000LL) return std::nullopt;
  }
  if (negative) value = -value;
  // Hex numbers cover the full 32 bits ($FFFFFFFF is -1), decimals the int range.
  if (base == 16 && value > 0x7FFF'FFFFLL && value <= 0xFFFF'FFFFLL) value -= 0x1'0000'0000LL;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

int ReadProfileInteger(const ProfileFile& file, std::string_view section, std::string_view key, int fallback) {
  const auto value = file.Read(section, key);
  if (!value) return fallback;
  return ParseProfileInteger(*value).value_or(fallback);
}

}  // namespace kelvo::platform
