#pragma once
// Secrets (saved passwords) protected for the current user and kept as text.
// Windows: DPAPI for the current user. Elsewhere: a libsodium secret box
// keyed by a per-user key file (mode 0600) in the user's config folder.
//
// Protected text is kProtectedPrefix followed by base64. The protection is
// authenticated, so damaged text, text sealed with a key that is gone (a
// replaced key file, another user's) or text that merely looks protected
// never unprotects.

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

// True for text in the protected form, whether or not it still unprotects;
// anything else is a value stored in the clear.
inline bool LooksProtected(std::string_view text) { return text.starts_with(kProtectedPrefix); }

}  // namespace kelvo::platform
