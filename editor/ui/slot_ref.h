#pragma once
// One slot of the editing set as the editors reach it: every read and write
// runs under the polling manager's guard, for the length of one call, so a
// tick never sees a half-written slot and a dialog never holds the lock
// while the user thinks.

#include <functional>
#include <utility>

#include "engine/joy_manager.h"
#include "engine/script/records.h"

namespace kelvo {

class TSlotRef {
 public:
  using TEdit = std::function<void(R_Virtual&)>;

  // No slot: reads give an empty slot, writes do nothing.
  TSlotRef() = default;

  // Slot `index` of the polling manager's editing set.
  static TSlotRef InManager(TMappingSets& sets, int index) {
    TSlotRef ref;
    ref.access_ = [&sets, index](const TEdit& edit) {
      auto guard = sets.Lock();
      if (P_Virtual slot = guard.GetKey(index)) edit(*slot);
    };
    return ref;
  }

  // A record the caller owns and keeps alive (a page without an engine, the tests).
  static TSlotRef InRecord(R_Virtual& record) {
    TSlotRef ref;
    ref.access_ = [&record](const TEdit& edit) { edit(record); };
    return ref;
  }

  explicit operator bool() const { return static_cast<bool>(access_); }

  void Edit(const TEdit& edit) const {
    if (access_) access_(edit);
  }

  // A copy of the slot as it is now.
  R_Virtual Read() const {
    R_Virtual copy{};
    Edit([&copy](R_Virtual& slot) { copy = slot; });
    return copy;
  }

 private:
  std::function<void(const TEdit&)> access_;
};

}  // namespace kelvo
