#include "web/account_store.h"

#include "platform/data_protection.h"
#include "platform/profile_file.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

constexpr std::string_view kSection = "Account";

}  // namespace

std::filesystem::path AccountFilePath(const std::filesystem::path& program_folder) { return program_folder / "login"; }

std::vector<TAccount> LoadAccounts(const std::filesystem::path& path) {
  const auto file = platform::OpenProfileFile(path);
  std::vector<TAccount> accounts;
  for (auto& name : file->Keys(kSection)) {
    const std::string stored = platform::ReadProfileString(*file, kSection, name, "");
    TAccount account;
    account.name = std::move(name);
    if (auto password = platform::UnprotectForCurrentUser(stored)) {
      account.password = std::move(*password);
      account.protected_value = true;
    } else {
      account.password = stored;
    }
    accounts.push_back(std::move(account));
  }
  return accounts;
}

bool SaveAccount(const std::filesystem::path& path, std::string_view name, std::string_view password,
                 std::string* error) {
  const auto value = platform::ProtectForCurrentUser(password, error);
  if (!value) return false;
  const auto file = platform::OpenProfileFile(path);
  std::string reason;
  if (!file->Write(kSection, name, *value, &reason)) {
    if (error) *error = "Unable to write to " + platform::PathToUtf8(path) + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace kelvo
