// DPAPI for the current user: only this user on this machine can open what
// is sealed here, and the blob carries its own integrity check.

#include <windows.h>
// wincrypt.h needs the types of windows.h first.
#include <wincrypt.h>

#include "platform/data_protection_backend.h"

namespace kelvo::platform::detail {
namespace {

// Frees the output blob of the DPAPI calls.
struct LocalBlob {
  DATA_BLOB blob{};
  LocalBlob() = default;
  LocalBlob(const LocalBlob&) = delete;
  LocalBlob& operator=(const LocalBlob&) = delete;
  ~LocalBlob() {
    if (blob.pbData) {
      SecureZeroMemory(blob.pbData, blob.cbData);
      LocalFree(blob.pbData);
    }
  }
  std::string Bytes() const { return std::string(reinterpret_cast<const char*>(blob.pbData), blob.cbData); }
};

DATA_BLOB InputBlob(std::string_view bytes) {
  DATA_BLOB blob{};
  blob.cbData = static_cast<DWORD>(bytes.size());
  // The API takes a non-const pointer but only reads the input.
  blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
  return blob;
}

}  // namespace

std::optional<std::string> SealBytes(std::string_view plain, std::string* error) {
  DATA_BLOB in = InputBlob(plain);
  LocalBlob out;
  if (!CryptProtectData(&in, L"kelvo", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob)) {
    if (error) *error = "CryptProtectData failed (error " + std::to_string(GetLastError()) + ")";
    return std::nullopt;
  }
  return out.Bytes();
}

std::optional<std::string> OpenBytes(std::string_view sealed) {
  if (sealed.empty()) return std::nullopt;
  DATA_BLOB in = InputBlob(sealed);
  LocalBlob out;
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob)) {
    return std::nullopt;
  }
  return out.Bytes();
}

}  // namespace kelvo::platform::detail
