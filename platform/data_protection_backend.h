#pragma once
// The one OS-specific step of data protection: sealing and opening raw bytes.
// Text form, prefix and base64 are shared in data_protection.cpp.

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::platform::detail {

std::optional<std::string> SealBytes(std::string_view plain, std::string* error);
std::optional<std::string> OpenBytes(std::string_view sealed);

}  // namespace kelvo::platform::detail
