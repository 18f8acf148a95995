#pragma once
// The one way every store of the program writes a user file: the bytes go to
// a temporary file in the same folder, are flushed to disk, and the temporary
// file is renamed over the target. A crash or a full disk leaves either the
// old file or the new one, never a half-written one.
//
// Replacing follows the Windows rules for writing a file in place, although
// a rename would get past them:
// - an existing file that the user may not write is refused and stays as it
//   is. A read-only file (no write permission bit at all on Linux, the
//   read-only attribute on Windows) is refused for every user, root and
//   administrators included, as Windows refuses it; otherwise the system's
//   own access check decides;
// - the new file keeps the old file's permission bits (and owner, where the
//   system lets us set it; attributes on Windows);
// - the temporary files that a killed write left beside the target (named
//   ".<name>.<process id>.<n>.tmp", of a process that no longer runs) are
//   removed by the next write of that target;
// - a symbolic link is written through, not replaced: the file it leads to
//   (a settings file kept in a synced folder, say) is replaced in its own
//   folder, and the link stays. When that folder may not be written, the
//   write is refused with the reason.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "platform/result.h"

namespace kelvo {

// Replaces (or creates) `path` with `bytes`. On failure leaves any existing
// file untouched and removes the temporary file; the message describes the
// failure with the path and the system's reason.
TResult WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);
// The same for callers that keep their own error type: false with the
// message in `error` (when not null).
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error);

// The file a write of `path` replaces: `path` itself, or the file its
// symbolic link leads to (links to links followed, at most 40 steps; the
// last one may not exist yet, and is then created). Fails for a loop.
TResult ResolveReplacementTarget(const std::filesystem::path& path, std::filesystem::path& target);

// The steps of a replacement, for writers that fill the temporary file
// themselves (the Windows profile files), on a resolved target:
// 1. The checks above and the removal of stale temporary files; ok when the
//    target is missing or may be replaced.
TResult PrepareReplacement(const std::filesystem::path& target);
// 2. A fresh name for the temporary file beside `target`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);
// 3. Moves the complete, flushed temporary file over `target`, carrying the
//    old file's permissions over. On failure the temporary file is removed.
TResult MoveOver(const std::filesystem::path& temp, const std::filesystem::path& target);

}  // namespace kelvo
