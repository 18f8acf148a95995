// The engine's operations on its sets: the editor's operations, loading and
// saving, the script switch with its held-key carry-over, and the release of
// everything held when polling stops.
#include <utility>

#include "engine/joy_control.h"
#include "engine/script/script_path.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

constexpr int kDiagonalSlots[] = {9, 11, 13, 15};

// Whether a release edge of `v` would queue a playing (anything but movement).
bool PlaysOnRelease(const R_Virtual& v) {
  const int len = ActionCount(v);
  for (int k = 0; k < len; ++k) {
    if (v.rf_List[k].rf_Kind != static_cast<std::uint8_t>(TActionKind::akMouseMove)) return true;
  }
  return false;
}

void InstallScript(const TScriptData& data, R_Record& editing, std::uint16_t& mouseDistance, std::uint16_t& interval) {
  editing = data.record;
  mouseDistance = data.mouseDistance;
  interval = data.interval;
}

}  // namespace

void TJoyControl::ApplyChange() { *FUsedRecord = *FRecord1; }

void TJoyControl::InitAll() {
  for (int i = 0; i < kSlotCount; ++i) ClearKey(&FRecord1->slot(i));
  FisArrow = false;
}

void TJoyControl::ClearKey(P_Virtual pKey) {
  if (pKey == nullptr) return;
  pKey->rf_State = false;
  pKey->rf_FBB = false;
  pKey->rf_AutoClick = false;
  pKey->rf_Len = 0;
  pKey->rf_Tick = 0;
}

void TJoyControl::CheckArrowMode() {
  for (int slot : kDiagonalSlots) {
    if (FRecord1->slot(slot).rf_Len != 0) return;  // a mapped diagonal leaves the mode as it was
  }
  FisArrow = true;
}

TScriptResult TJoyControl::LoadFromFile(const std::filesystem::path& path) {
  auto data = std::make_unique<TScriptData>();
  TScriptResult result = ReadScriptFile(path, *data);
  if (!result) {
    host_.OnMessage(result.message);
    return result;
  }
  InstallScript(*data, *FRecord1, FMouseDisten, FJoySleep);
  CheckArrowMode();
  return result;
}

TScriptResult TJoyControl::SaveToFile(const std::filesystem::path& path) {
  if (path.empty()) return {};
  ApplySaveRules(*FRecord1);
  auto data = std::make_unique<TScriptData>();
  data->mouseDistance = FMouseDisten;
  data->interval = FJoySleep;
  data->record = *FRecord1;
  TScriptResult result = WriteScriptFile(path, *data);
  if (!result) host_.OnMessage(result.message);
  return result;
}

TScriptResult TJoyControl::NewScript(const std::filesystem::path& path) {
  // Written from a cleared copy first: the editing set is the user's work
  // until a file really holds its replacement.
  auto data = std::make_unique<TScriptData>();
  data->mouseDistance = FMouseDisten;
  data->interval = FJoySleep;
  data->record = *FRecord1;
  for (int i = 0; i < kSlotCount; ++i) ClearKey(&data->record.slot(i));
  ApplySaveRules(data->record);
  TScriptResult result = WriteScriptFile(path, *data);
  if (!result) {
    host_.OnMessage(result.message);
    return result;
  }
  // What InitAll and the save rules make of the editing set: the file's set.
  *FRecord1 = data->record;
  FisArrow = false;
  return result;
}

int TJoyControl::SaveBeforePress() {
  int found = -1;
  for (int i = 0; i < kSlotCount; ++i) {
    const R_Virtual& slot = FUsedRecord->slot(i);
    if (!slot.rf_State || slot.rf_Len != 1) continue;
    if (slot.rf_List[0].rf_Kind == static_cast<std::uint8_t>(TActionKind::akLoadScript)) {
      found = i;  // the last such slot wins
    } else {
      FBeforceRecord.push_back(slot);
    }
  }
  return found;
}

void TJoyControl::ClearBeforePress() {
  if (FBeforceRecord.empty()) return;
  for (R_Virtual& remembered : FBeforceRecord) {
    for (int j = 0; j < kSlotCount; ++j) {
      R_Virtual& slot = FUsedRecord->slot(j);
      if (slot.rf_Len > 0 && slot.rf_List[0].rf_Kind == remembered.rf_List[0].rf_Kind &&
          slot.rf_List[0].rf_Param == remembered.rf_List[0].rf_Param) {
        // The first matching slot inherits the held state; later ones get a
        // copy that is already released.
        slot = remembered;
        remembered.rf_State = false;
      }
    }
  }
  for (R_Virtual& remembered : FBeforceRecord) {
    if (!remembered.rf_State) continue;
    if (remembered.rf_AutoClick) {
      remembered.rf_State = false;  // a repeating control plays nothing on release
      continue;
    }
    remembered.rf_State = false;
    // Steps 4 and 5 of a release edge, on the remembered copy itself. +Range
    // moves every direction by the same amount: up and left take the value as
    // it is, down and right its size.
    QueueActions(remembered, TControlType::ctUp, FRange);
  }
  FBeforceRecord.clear();
}

void TJoyControl::SwitchScript(const R_Action& action) {
  const std::string stored = ActionTextUtf8(action);
  const auto path = ResolveScriptPath(scriptFolder_, stored);
  if (!path) {
    // Scripts are shared between users; one must not load files from
    // elsewhere on the machine.
    host_.OnMessage("脚本路径不在脚本文件夹内：" + stored);
    return;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) return;  // skipped silently

  // Read before taking the lock and before anything is remembered: a file
  // that cannot be read skips the switch and leaves both sets as they were.
  auto data = std::make_unique<TScriptData>();
  if (TScriptResult result = ReadScriptFile(*path, *data); !result) {
    host_.OnMessage(result.message);
    return;
  }
  {
    TSetsLock lock(setsMutex_);
    const int held = SaveBeforePress();
    InstallScript(*data, *FRecord1, FMouseDisten, FJoySleep);
    CheckArrowMode();
    ApplyChange();
    if (held >= 0) FUsedRecord->slot(held).rf_State = true;
  }
  host_.OnScriptSwitched(TScriptSwitch{*path, stored, data->interval});
  host_.OnMessage(std::string(kScriptInUseText) + platform::PathToUtf8(path->stem()));
}

void TJoyControl::ReleaseHeld() {
  std::vector<R_ProcessVirtual> releases;
  {
    TSetsLock lock(setsMutex_);
    // Releases that a failed tick queued for remembered keys come first:
    // they were held before anything in the active set.
    releases.swap(FProcessControl);
    FProcessControl.reserve(2 * kSlotCount);
    for (R_Virtual& remembered : FBeforceRecord) {
      if (remembered.rf_State && !remembered.rf_AutoClick && PlaysOnRelease(remembered)) {
        remembered.rf_State = false;
        releases.push_back(R_ProcessVirtual{TControlType::ctUp, remembered});
      }
    }
    FBeforceRecord.clear();
    for (int i = 0; i < kSlotCount; ++i) {
      R_Virtual& slot = FUsedRecord->slot(i);
      if (!slot.rf_State) continue;
      slot.rf_State = false;
      if (!slot.rf_AutoClick && PlaysOnRelease(slot)) releases.push_back(R_ProcessVirtual{TControlType::ctUp, slot});
    }
    // Movement is not replayed.
    FMouseControl[0].rf_Value = 0;
    FMouseControl[1].rf_Value = 0;
  }
  Play(releases);
  // Nothing is held any more: the pad stops vibrating.
  Vibrate(false);
}

}  // namespace kelvo
