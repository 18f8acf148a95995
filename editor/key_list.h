#pragma once
// The keyboard action editor's model: an ordered list of key and pause items
// built from a slot, edited by the dialog, and written back into the slot by
// Apply. The dialog only mirrors it; every rule of what gets stored is here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/output/key_names.h"
#include "engine/script/records.h"

namespace kelvo {

struct TKeyItem {
  enum class Kind : std::uint8_t { Key, Pause };
  Kind kind = Kind::Key;
  std::uint16_t keyWord = 0;  // the item's tag: the captured key word
  std::string keyText;        // KeyDisplayName of keyWord; empty until a key is captured
  double pause = 0;           // pause items: milliseconds, kept within kMinPause..kMaxPause
};

class TKeyListModel {
 public:
  static constexpr double kMinPause = 0;
  static constexpr double kMaxPause = 2000;
  static constexpr double kNewPause = 10;
  static constexpr std::uint32_t kAppliedSleep = 40;

  // Fills the list and the two flags from `slot`: a key item per akKey
  // action, a pause item per akDelay action, nothing for other kinds. No
  // item is selected afterwards.
  void Load(const R_Virtual& slot);

  // Appends a key item without a key and selects it; returns its index.
  int AddKey();
  // Appends a pause item of kNewPause ms (the selection stays); returns its index.
  int AddPause();
  void DeleteSelected();
  void Clear();
  // Moves the item at `from` to `to` (a drag in the list); the selection
  // follows the moved item.
  void Move(int from, int to);
  void Select(std::optional<int> index);
  std::optional<int> Selected() const { return selected_; }
  // Number box of a pause item: held within kMinPause..kMaxPause.
  void SetPause(int index, double ms);

  // The list's key-down: captures the key into the selected item (when the
  // code is not 0 and the key has a name; a pause item takes the word too,
  // though it is never stored), then lets the list move its selection as a
  // list does: Home/End to the first/last item, Left/Up and Right/Down to the
  // previous/next one.
  void KeyDown(std::uint16_t key, TShiftState shift);

  // Writes the list into `slot`. An empty list zeroes the whole record.
  // Otherwise the first 20 items give the actions (key items without a key
  // are skipped), only rf_Kind and rf_Param of the stored actions are
  // written, rf_Len becomes their number, the flags come from the dialog and
  // rf_Sleep becomes 40.
  void Apply(R_Virtual& slot) const;

  const std::vector<TKeyItem>& Items() const { return items_; }
  bool autoClick = false;  // "自动连击"
  bool vibration = false;  // "震动"

 private:
  std::vector<TKeyItem> items_;
  std::optional<int> selected_;
};

}  // namespace kelvo
