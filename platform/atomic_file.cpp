#include "platform/atomic_file.h"

#include <atomic>
#include <optional>
#include <system_error>

#include "platform/atomic_file_backend.h"

namespace kelvo {
namespace {

using NativeString = std::filesystem::path::string_type;
using NativeChar = NativeString::value_type;

NativeString Native(std::string_view ascii) { return NativeString(ascii.begin(), ascii.end()); }

// The process id in ".<name>.<pid>.<n>.tmp", or nothing for other names.
std::optional<std::uint32_t> TemporaryOwner(const NativeString& name, const NativeString& target) {
  const NativeString prefix = Native(".") + target + Native(".");
  const NativeString suffix = Native(".tmp");
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  const NativeString middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const auto dot = middle.find(NativeChar('.'));
  if (dot == NativeString::npos || dot == 0 || dot + 1 == middle.size() || dot > 10) return std::nullopt;
  std::uint64_t pid = 0;
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const NativeChar c = middle[i];
    if (i == dot) continue;
    if (c < NativeChar('0') || c > NativeChar('9')) return std::nullopt;
    if (i < dot) pid = pid * 10 + static_cast<std::uint64_t>(c - NativeChar('0'));
  }
  if (pid > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(pid);
}

}  // namespace

namespace detail {

void RemoveStaleTemporaryFiles(const std::filesystem::path& target) {
  const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  const NativeString name = target.filename().native();
  const std::uint32_t self = CurrentProcessId();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto owner = TemporaryOwner(it->path().filename().native(), name);
    // Our own process may be writing it right now; a running process too.
    if (!owner || *owner == self || IsProcessRunning(*owner)) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace detail

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string tail =
      "." + std::to_string(detail::CurrentProcessId()) + "." + std::to_string(counter.fetch_add(1)) + ".tmp";
  return target.parent_path() / (Native(".") + target.filename().native() + Native(tail));
}

TResult PrepareReplacement(const std::filesystem::path& target) {
  TResult result = detail::CheckReplaceable(target);
  if (result) detail::RemoveStaleTemporaryFiles(target);
  return result;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error) {
  TResult result = WriteFileAtomically(path, bytes);
  if (!result && error != nullptr) *error = std::move(result.message);
  return result.ok;
}

}  // namespace kelvo
