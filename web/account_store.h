#pragma once
// The remembered accounts: the profile file "login" of the program folder,
// section "Account", one key per account name (matched without regard to
// case), the value the password protected for the current user
// (platform/data_protection.h). Passwords never reach a log or a message.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace kelvo {

struct TAccount {
  std::string name;
  std::string password;
  // False for a value from an older file that holds the password in the
  // clear; the next save of that account protects it.
  bool protected_value = false;
  // A protected value that no longer unprotects (a lost or replaced key,
  // a damaged value): the password is empty, never the stored text.
  bool unreadable = false;
};

std::filesystem::path AccountFilePath(const std::filesystem::path& programFolder);

// Every account of the file, in file order, read in one pass. A value in
// the protected form that cannot be unprotected is listed as unreadable
// with an empty password; any other value is a password stored in the clear
// by an older version and is taken as it stands. A "=v" line
// (an empty account name) is not listed, as the Windows key list leaves it
// out.
std::vector<TAccount> LoadAccounts(const std::filesystem::path& file);

// Whether the account file can be read whole: a file larger than the cap of
// every settings file is neither read nor written (it reads as empty).
enum class TAccountFileState { kReadable, kMissing, kTooLarge };
TAccountFileState AccountFileState(const std::filesystem::path& file);

// Removes the account `name` (in any letter case) with its stored password.
TResult RemoveAccount(const std::filesystem::path& file, std::string_view name);

// Stores the protected password under the account name, replacing an older
// value of that name in any letter case; nothing is validated, so an empty
// name is stored like any other. A failure (the password cannot be
// protected, the file cannot be written) carries a message that never
// contains the password; nothing is then stored in the clear.
TResult SaveAccount(const std::filesystem::path& file, std::string_view name, std::string_view password);

}  // namespace kelvo
