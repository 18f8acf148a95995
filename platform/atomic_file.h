#pragma once
// The one way every store of the program writes a user file: the bytes go to
// a temporary file in the same folder, are flushed to disk, and the temporary
// file is renamed over the target. A crash or a full disk leaves either the
// old file or the new one, never a half-written one.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace kelvo {

// Replaces (or creates) `path` with `bytes`. On failure returns false, leaves
// any existing file untouched, removes the temporary file and, when `error`
// is not null, puts a UTF-8 description there.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error);

}  // namespace kelvo
