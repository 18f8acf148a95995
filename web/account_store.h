#pragma once
// The remembered accounts: the profile file "login" of the program folder,
// section "Account", one key per account name (matched without regard to
// case), the value the password protected for the current user
// (platform/data_protection.h). Passwords never reach a log or a message.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TAccount {
  std::string name;
  std::string password;
  // False for a value from an older file that holds the password in the
  // clear; the next save of that account protects it.
  bool protected_value = false;
};

std::filesystem::path AccountFilePath(const std::filesystem::path& program_folder);

// Every account of the file, in file order. A value that cannot be
// unprotected is taken as the password as it stands.
std::vector<TAccount> LoadAccounts(const std::filesystem::path& file);

// Stores the protected password under the account name, replacing an older
// value of that name in any letter case. False, with a reason that never
// contains the password, when the password cannot be protected or the file
// cannot be written; nothing is then stored in the clear.
bool SaveAccount(const std::filesystem::path& file, std::string_view name, std::string_view password,
                 std::string* error);

}  // namespace kelvo
