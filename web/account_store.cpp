#include "web/account_store.h"

#include "platform/bounded_file.h"
#include "platform/data_protection.h"
#include "platform/profile_file.h"

namespace kelvo {
namespace {

constexpr std::string_view kSection = "Account";

}  // namespace

std::filesystem::path AccountFilePath(const std::filesystem::path& programFolder) { return programFolder / "login"; }

std::vector<TAccount> LoadAccounts(const std::filesystem::path& path) {
  const auto file = platform::OpenProfileFile(path);
  auto entries = file->Entries(kSection);
  std::vector<TAccount> accounts;
  accounts.reserve(entries.size());
  for (auto& [name, stored] : entries) {
    TAccount account;
    account.name = std::move(name);
    if (auto password = platform::UnprotectForCurrentUser(stored)) {
      account.password = std::move(*password);
      account.protected_value = true;
    } else if (platform::LooksProtected(stored)) {
      // Never the stored text: it would fill the password box with it.
      account.unreadable = true;
    } else {
      account.password = stored;
    }
    accounts.push_back(std::move(account));
  }
  return accounts;
}

TAccountFileState AccountFileState(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return TAccountFileState::kMissing;
  return size > platform::kMaxSettingsFileBytes ? TAccountFileState::kTooLarge : TAccountFileState::kReadable;
}

TResult RemoveAccount(const std::filesystem::path& path, std::string_view name) {
  const auto file = platform::OpenProfileFile(path);
  file->Erase(kSection, name);
  return file->Commit();
}

TResult SaveAccount(const std::filesystem::path& path, std::string_view name, std::string_view password) {
  std::string error;
  const auto value = platform::ProtectForCurrentUser(password, &error);
  if (!value) return TResult::Failure(std::move(error));
  const auto file = platform::OpenProfileFile(path);
  file->Write(kSection, name, *value);
  return file->Commit();
}

}  // namespace kelvo
