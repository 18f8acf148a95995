#pragma once
// The login window's list of remembered accounts (its FAccounts): name and
// password pairs in file order, names matched without regard to ASCII case
// as the account file matches its keys. Kept apart from the window so the
// rules can be tested without Qt.

#include <string>
#include <string_view>
#include <vector>

#include "web/account_store.h"

namespace kelvo {

class TAccountList {
 public:
  // Replaces the list with the accounts as the file lists them.
  void Assign(std::vector<TAccount> accounts);

  const std::vector<TAccount>& Items() const { return items_; }
  std::vector<std::string> Names() const;

  // The first account named `name` in any letter case, or null.
  const TAccount* Find(std::string_view name) const;
  // The password that would fill the password box for `name`: the first
  // match's password when it is not empty, else nothing (the box then
  // keeps what it holds).
  const std::string* RememberedPassword(std::string_view name) const;

  // Removes the first account named `name` in any letter case, then appends
  // `name` with `password`: the newest save is last.
  void Remember(std::string_view name, std::string_view password);

 private:
  std::vector<TAccount> items_;
};

}  // namespace kelvo
