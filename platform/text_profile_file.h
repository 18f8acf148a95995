#pragma once
// A profile file read and written by our own reader and writer
// (profile_file_text.h): the whole file is taken when opened, and a commit
// reads it again, applies the queued keys and replaces it atomically. The
// Linux backend for every file; the Windows backend for the files the
// system's profile functions would read otherwise than the rules say
// (profile_file.h).

#include <filesystem>
#include <memory>

#include "platform/bounded_file.h"
#include "platform/profile_file.h"

namespace kelvo::platform {

std::unique_ptr<ProfileFile> OpenTextProfileFile(const std::filesystem::path& path);
// The same with the file's bytes read already (ReadFileBounded of `path`).
std::unique_ptr<ProfileFile> OpenTextProfileFile(const std::filesystem::path& path, const FileBytes& file);

}  // namespace kelvo::platform
