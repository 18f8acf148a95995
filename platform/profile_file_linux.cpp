// Profile files on Linux: our own reader and writer with the Windows rules
// (profile_file_text.h, text_profile_file.h).

#include "platform/profile_file.h"
#include "platform/text_profile_file.h"

namespace kelvo::platform {

std::unique_ptr<ProfileFile> OpenProfileFile(const std::filesystem::path& path) { return OpenTextProfileFile(path); }

}  // namespace kelvo::platform
