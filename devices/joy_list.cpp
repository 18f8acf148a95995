#include "devices/joy_list.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "devices/model_table.h"

namespace kelvo {

TGuid GuidFromBytes(std::span<const std::uint8_t, 16> b) {
  TGuid guid;
  guid.Data1 = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  guid.Data2 = static_cast<std::uint16_t>(b[4] | b[5] << 8);
  guid.Data3 = static_cast<std::uint16_t>(b[6] | b[7] << 8);
  std::copy(b.begin() + 8, b.end(), guid.Data4);
  return guid;
}

TGuid ProductGuid(std::uint16_t vendorId, std::uint16_t productId) {
  TGuid guid;
  guid.Data1 = static_cast<std::uint32_t>(productId) << 16 | vendorId;
  const std::uint8_t tail[8] = {0, 0, 'P', 'I', 'D', 'V', 'I', 'D'};
  std::copy(std::begin(tail), std::end(tail), guid.Data4);
  return guid;
}

std::string HardwareId(const TGuid& guid) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(guid.Data1));
  return text;
}

TJoyList::TJoyList(std::filesystem::path modelTable) : FModelTablePath(std::move(modelTable)) { LoadFromFile(); }

void TJoyList::LoadFromFile() {
  if (FModelTablePath.empty()) return;
  auto lines = LoadModelTable(FModelTablePath);
  std::lock_guard guard(FLock);
  FJoyModel.insert(FJoyModel.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

std::vector<std::string> TJoyList::NamesOf(const std::string& hardware) const {
  const auto value = ModelTableValue(FJoyModel, hardware);
  return value ? SplitModelNames(*value) : std::vector<std::string>{};
}

void TJoyList::AddJoy(std::string_view sysName, const TGuid& guid) {
  std::lock_guard guard(FLock);
  ++FCount;
  for (const auto& entry : FList) {
    if (entry->rf_Guid == guid) {
      ++entry->rf_Count;
      return;
    }
  }
  auto entry = std::make_unique<R_JoyList>();
  entry->rf_SysName = sysName;
  entry->rf_Guid = guid;
  entry->rf_Hardware = HardwareId(guid);
  entry->rf_CustomName = ModelTableValue(FJoyModel, entry->rf_Hardware).value_or("");
  entry->rf_Count = 1;
  FList.push_back(std::move(entry));
}

bool TJoyList::RemoveJoy(std::string_view sysName, const TGuid& guid) {
  static_cast<void>(sysName);
  std::lock_guard guard(FLock);
  for (auto it = FList.begin(); it != FList.end(); ++it) {
    if ((*it)->rf_Guid != guid) continue;
    bool removed = false;
    if (--(*it)->rf_Count <= 0) {
      FList.erase(it);
      removed = true;
    }
    --FCount;
    return removed;
  }
  return false;
}

void TJoyList::Clear() {
  std::lock_guard guard(FLock);
  while (!FList.empty()) FList.pop_back();
  FCount = 0;
}

std::string TJoyList::GetHardIDByIndex(int index) const {
  std::lock_guard guard(FLock);
  if (index < 0 || index >= static_cast<int>(FList.size())) return {};
  return FList[static_cast<std::size_t>(index)]->rf_Hardware;
}

std::string TJoyList::GetItem(int index) const {
  std::lock_guard guard(FLock);
  if (index < 0 || index >= static_cast<int>(FList.size())) return {};
  const R_JoyList& entry = *FList[static_cast<std::size_t>(index)];
  const auto names = NamesOf(entry.rf_Hardware);
  if (FIndex >= 0 && FIndex < static_cast<std::int32_t>(names.size())) return names[static_cast<std::size_t>(FIndex)];
  if (!entry.rf_CustomName.empty()) return entry.rf_CustomName;
  if (!entry.rf_SysName.empty()) return entry.rf_SysName;
  return entry.rf_Hardware;
}

std::optional<std::vector<std::string>> TJoyList::GetSameHardware(int index) const {
  std::lock_guard guard(FLock);
  if (index < 0 || index >= static_cast<int>(FList.size())) return std::nullopt;
  return NamesOf(FList[static_cast<std::size_t>(index)]->rf_Hardware);
}

std::optional<R_JoyList> TJoyList::Entry(int index) const {
  std::lock_guard guard(FLock);
  if (index < 0 || index >= static_cast<int>(FList.size())) return std::nullopt;
  return *FList[static_cast<std::size_t>(index)];
}

int TJoyList::EntryCount() const {
  std::lock_guard guard(FLock);
  return static_cast<int>(FList.size());
}

std::int32_t TJoyList::Count() const {
  std::lock_guard guard(FLock);
  return FCount;
}

void TJoyList::SetCount(std::int32_t value) {
  std::lock_guard guard(FLock);
  FCount = value;
}

std::int32_t TJoyList::ModelIndex() const {
  std::lock_guard guard(FLock);
  return FIndex < 0 ? 0 : FIndex;
}

void TJoyList::SetModelIndex(std::int32_t value) {
  std::lock_guard guard(FLock);
  FIndex = value;
}

std::vector<std::string> TJoyList::ModelTable() const {
  std::lock_guard guard(FLock);
  return FJoyModel;
}

}  // namespace kelvo
