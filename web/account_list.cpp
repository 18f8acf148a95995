#include "web/account_list.h"

#include <algorithm>

#include "platform/unicode_text.h"

namespace kelvo {

void TAccountList::Assign(std::vector<TAccount> accounts) { items_ = std::move(accounts); }

std::vector<std::string> TAccountList::Names() const {
  std::vector<std::string> names;
  names.reserve(items_.size());
  for (const TAccount& account : items_) names.push_back(account.name);
  return names;
}

const TAccount* TAccountList::Find(std::string_view name) const {
  const auto it = std::ranges::find_if(
      items_, [name](const TAccount& account) { return platform::EqualsIgnoreAsciiCase(account.name, name); });
  return it == items_.end() ? nullptr : &*it;
}

const std::string* TAccountList::RememberedPassword(std::string_view name) const {
  const TAccount* account = Find(name);
  return account != nullptr && !account->password.empty() ? &account->password : nullptr;
}

void TAccountList::Remember(std::string_view name, std::string_view password) {
  if (const TAccount* old = Find(name)) items_.erase(items_.begin() + (old - items_.data()));
  TAccount account;
  account.name = std::string(name);
  account.password = std::string(password);
  account.protected_value = true;
  items_.push_back(std::move(account));
}

}  // namespace kelvo
