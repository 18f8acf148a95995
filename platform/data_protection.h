#pragma once
// Secrets (saved passwords) protected for the current user and kept as text.
// Windows: DPAPI for the current user. Elsewhere: a libsodium secret box
// keyed by a per-user key file (mode 0600) in the user's config folder.
//
// Protected text is kProtectedPrefix followed by base64. The protection is
// authenticated, so text that merely looks protected (a clear password
// from an older file that happens to start with the prefix) fails to
// unprotect and is taken as it stands.

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::platform {

inline constexpr std::string_view kProtectedPrefix = "kvp1:";

// Nothing (and a reason in `error`) when the system cannot protect: the
// caller must then store nothing rather than the clear text.
std::optional<std::string> ProtectForCurrentUser(std::string_view secret, std::string* error);

// Nothing when `text` is not protected text of this user.
std::optional<std::string> UnprotectForCurrentUser(std::string_view text);

}  // namespace kelvo::platform
