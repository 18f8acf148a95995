/*
 * Holds an editable copy of one slot's action list: Load fills items_ and the two flags from a
 * slot, the edit methods work on that copy, and Apply writes it back. The methods share selected_,
 * which is either empty or a valid position in items_, and those that remove or move items adjust
 * it to keep that true.
 */
#include "editor/key_list.h"

#include <algorithm>
#include <cstring>

namespace kelvo {
namespace {

constexpr std::uint16_t kVkEnd = 35;
constexpr std::uint16_t kVkHome = 36;
constexpr std::uint16_t kVkLeft = 37;
constexpr std::uint16_t kVkUp = 38;
constexpr std::uint16_t kVkRight = 39;
constexpr std::uint16_t kVkDown = 40;

}  // namespace

void TKeyListModel::Load(const R_Virtual& slot) {
  items_.clear();
  selected_.reset();
  vibration = slot.rf_FBB != 0;
  autoClick = slot.rf_AutoClick != 0;
  for (int i = 0; i < ActionCount(slot); ++i) {
    const R_Action& action = slot.rf_List[i];
    switch (static_cast<TActionKind>(action.rf_Kind)) {
      case TActionKind::akKey:
        items_.push_back({TKeyItem::Kind::Key, action.rf_Param, KeyDisplayName(action.rf_Param), 0});
        break;
      case TActionKind::akDelay:
        // A file may hold pauses up to 65535 ms; the number box holds them at 2000.
        items_.push_back({TKeyItem::Kind::Pause, 0, {}, std::min<double>(action.rf_Param, kMaxPause)});
        break;
      // Actions of other kinds get no item, so a later Apply does not write them back.
      default:
        break;
    }
  }
}

int TKeyListModel::AddKey() {
  items_.push_back({TKeyItem::Kind::Key, 0, {}, 0});
  // Selecting the new item lets the next KeyDown fill it in; until then its text is empty and
  // Apply skips it.
  selected_ = static_cast<int>(items_.size()) - 1;
  return *selected_;
}

int TKeyListModel::AddPause() {
  items_.push_back({TKeyItem::Kind::Pause, 0, {}, kNewPause});
  return static_cast<int>(items_.size()) - 1;
}

void TKeyListModel::DeleteSelected() {
  if (!selected_) return;
  items_.erase(items_.begin() + *selected_);
  selected_.reset();
}

void TKeyListModel::Clear() {
  items_.clear();
  selected_.reset();
}

void TKeyListModel::Move(int from, int to) {
  const int n = static_cast<int>(items_.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  // The target is the final position, counted after the removal: moving 1 to 3 in A B C D gives A
  // C D B, and a selection on C goes from 2 to 1.
  const TKeyItem moved = items_[from];
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, moved);
  if (selected_ == from) {
    selected_ = to;
  } else if (selected_) {
    // Items between the two places shift by one towards the gap.
    if (from < *selected_ && *selected_ <= to) --*selected_;
    if (to <= *selected_ && *selected_ < from) ++*selected_;
  }
}

void TKeyListModel::Select(std::optional<int> index) {
  if (index && (*index < 0 || *index >= static_cast<int>(items_.size()))) index.reset();
  selected_ = index;
}

void TKeyListModel::SetPause(int index, double ms) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // A plain ms < kMinPause would let NaN through, and std::min would then return it.
  if (!(ms >= kMinPause)) ms = kMinPause;  // NaN included
  items_[index].pause = std::min(ms, kMaxPause);
}

void TKeyListModel::KeyDown(std::uint16_t key, TShiftState shift) {
  if (key != 0 && selected_) {
    const std::uint16_t word = EncodeKey(key, shift);
    std::string name = KeyDisplayName(word);
    if (!name.empty()) {
      items_[*selected_].keyText = std::move(name);
      items_[*selected_].keyWord = word;
    }
  }
  // The list's own keyboard handling runs after the capture.
  if (items_.empty()) return;
  // Home, End and the arrows are offered to the selected item above like other keys and then also
  // move the selection. With nothing selected, Home and End still pick an item, while the arrows
  // do nothing.
  const int last = static_cast<int>(items_.size()) - 1;
  switch (key) {
    case kVkHome:
      selected_ = 0;
      break;
    case kVkEnd:
      selected_ = last;
      break;
    case kVkLeft:
    case kVkUp:
      if (selected_ && *selected_ > 0) --*selected_;
      break;
    case kVkRight:
    case kVkDown:
      if (selected_ && *selected_ < last) ++*selected_;
      break;
    default:
      break;
  }
}

void TKeyListModel::Apply(R_Virtual& slot) const {
  // An empty list clears the whole slot, whatever vibration and autoClick say. A list of nothing
  // but uncaptured keys does not end here: rf_Len becomes 0, but the flags and rf_Sleep are still
  // written.
  if (items_.empty()) {
    std::memset(&slot, 0, sizeof slot);
    return;
  }
  int count = 0;
  // Skipped keys use up places here too, so an item past the first kMaxActions is not drawn in to
  // replace them.
  const std::size_t considered = std::min<std::size_t>(items_.size(), kMaxActions);
  for (std::size_t i = 0; i < considered; ++i) {
    const TKeyItem& item = items_[i];
    // count moves on only when an action is written, so the next item reuses the entry of a
    // skipped one. Entries from rf_Len on keep their old contents.
    R_Action& action = slot.rf_List[count];
    if (item.kind == TKeyItem::Kind::Pause) {
      action.rf_Kind = static_cast<std::uint8_t>(TActionKind::akDelay);
      action.rf_Param = static_cast<std::uint16_t>(item.pause);  // truncated; held within 0..2000
      ++count;
    } else if (!item.keyText.empty()) {
      action.rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
      action.rf_Param = item.keyWord;
      ++count;
    }
  }
  slot.rf_Len = count;
  slot.rf_FBB = vibration ? 1 : 0;
  slot.rf_AutoClick = autoClick ? 1 : 0;
  slot.rf_Sleep = kAppliedSleep;
}

}  // namespace kelvo
