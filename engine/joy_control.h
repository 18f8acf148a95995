#pragma once
// TJoyControl: the mapping engine. Each tick turns one controller state into
// press and release edges of the 48 slots and plays their actions through the
// output. It holds two mapping sets: the editing set that the editor changes
// and the active set that the tick reads; ApplyChange copies one onto the
// other.
//
// Locking: the sets, the remembered list, the accumulators and the arrow mode
// are guarded by `setsMutex` (owned by the polling manager). The tick takes
// it only while it evaluates and queues, and while a script switch loads and
// applies; never while it plays or sleeps. Every other member function
// expects the caller to hold it (the manager's guard does).

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/joystick.h"
#include "engine/mouse_scale.h"
#include "engine/on_message.h"
#include "engine/output/output.h"
#include "engine/script/records.h"
#include "engine/script/script_codec.h"
#include "engine/sets_mutex.h"
#include "engine/thread_annotations.h"

namespace kelvo {

class TSetsGuard;

enum class TPauseKind : std::uint8_t { Delay, AfterMove };

struct TScriptSwitch {
  std::filesystem::path path;  // full path of the script now in use
  std::string storedPath;      // the action's text, relative to the script folder
  std::uint16_t interval = 0;  // the polling interval the new script stores
};

// What the engine needs from its owner: one interface, implemented by the
// polling manager, so a tick reads manager -> engine -> output.
class TJoyControlHost {
 public:
  // Polling thread: fills the state of this tick from the controller; 0 on
  // success. Called without the sets mutex.
  virtual THResult OnGetJoyState(TJoyState& state) = 0;
  // Once at the end of every tick, and when polling stops: isStart true
  // while a control whose slot has the vibration flag (rf_FBB) and actions
  // is held, with the strengths of the two motors in (pJS[0], pJS[1]),
  // 0..1000 each; false (pJS null) when none is (stop vibrating).
  virtual void OnFBB(bool isStart, const std::int32_t* pJS) = 0;
  // A pause of a key sequence (Delay) or the settling pause after a mouse
  // move (AfterMove), on the polling thread, without the sets mutex.
  virtual void OnPause(std::uint32_t ms, TPauseKind kind) = 0;
  // A script switch was applied; must not wait for the main thread.
  virtual void OnScriptSwitched(const TScriptSwitch& sw) = 0;
  // Texts of the engine (load failures, the script in use).
  virtual void OnMessage(std::string_view text) = 0;

 protected:
  ~TJoyControlHost() = default;
};

class TJoyControl {
 public:
  // `output`, `setsMutex` and `host` outlive the engine. `scriptFolder` is
  // where switch-script paths point.
  TJoyControl(TOutput& output, TSetsMutex& setsMutex, std::filesystem::path scriptFolder, TJoyControlHost& host);
  ~TJoyControl();
  TJoyControl(const TJoyControl&) = delete;
  TJoyControl& operator=(const TJoyControl&) = delete;

  // One tick (polling thread). Takes the sets mutex itself.
  THResult UpdateJoyInputStatus() KELVO_EXCLUDES(setsMutex_);

  // Polling has stopped (the polling thread has ended): plays the release of
  // every held non-repeating slot of the active set and of every remembered
  // held record, as a release edge would, and leaves them released. Takes the
  // sets mutex itself.
  void ReleaseHeld() KELVO_EXCLUDES(setsMutex_);

  static void ClearKey(P_Virtual pKey);

 private:
  // The sets and the script settings are reached only through TSetsGuard,
  // which holds the sets mutex for as long as it lives.
  friend class TSetsGuard;

  R_Virtual* GetKey(int index) KELVO_REQUIRES(setsMutex_) { return &FRecord1->slot(index); }
  const R_Record& EditingSet() const KELVO_REQUIRES(setsMutex_) { return *FRecord1; }
  const R_Record& ActiveSet() const KELVO_REQUIRES(setsMutex_) { return *FUsedRecord; }
  void ApplyChange() KELVO_REQUIRES(setsMutex_);
  void InitAll() KELVO_REQUIRES(setsMutex_);
  // Loads into the editing set and the two settings; a file that cannot be
  // read leaves all of them as they were and is reported.
  TScriptResult LoadFromFile(const std::filesystem::path& path) KELVO_REQUIRES(setsMutex_);
  // Applies the save rules to the editing set itself, then writes it. An
  // empty path does nothing.
  TScriptResult SaveToFile(const std::filesystem::path& path) KELVO_REQUIRES(setsMutex_);
  // A new script: the editing set with every mapping cleared (InitAll),
  // written to `path`. Only a written file clears the editing set; a refused
  // write leaves it, and the arrow mode, as they were.
  TScriptResult NewScript(const std::filesystem::path& path) KELVO_REQUIRES(setsMutex_);
  int SaveBeforePress() KELVO_REQUIRES(setsMutex_);
  void ClearBeforePress() KELVO_REQUIRES(setsMutex_);

  void EvaluateAxis(std::int32_t v, int negativeSlot, int positiveSlot) KELVO_REQUIRES(setsMutex_);
  void EvaluateHat(std::uint32_t h, bool arrow) KELVO_REQUIRES(setsMutex_);
  void EvaluateControl(R_Virtual& s, bool pressed, std::int32_t value) KELVO_REQUIRES(setsMutex_);
  // Steps 4 and 5 of an edge: movement into the accumulators, a playing of
  // everything else into the queue.
  void QueueActions(const R_Virtual& s, TControlType type, std::int32_t value) KELVO_REQUIRES(setsMutex_);
  void CheckArrowMode() KELVO_REQUIRES(setsMutex_);
  void Vibrate(bool start);
  // Whether a held control of the active set vibrates.
  bool HeldControlVibrates() const KELVO_REQUIRES(setsMutex_);
  void Play(const std::vector<R_ProcessVirtual>& queue);
  void SwitchScript(const R_Action& action) KELVO_EXCLUDES(setsMutex_);

  TOutput& output_;
  TSetsMutex& setsMutex_;
  std::filesystem::path scriptFolder_;
  TJoyControlHost& host_;

  std::vector<R_Virtual> FBeforceRecord KELVO_GUARDED_BY(setsMutex_);
  std::vector<R_ProcessVirtual> FProcessControl KELVO_GUARDED_BY(setsMutex_);
  std::array<R_Virtual, 2> FMouseControl KELVO_GUARDED_BY(setsMutex_){};
  bool FisArrow KELVO_GUARDED_BY(setsMutex_) = false;
  // The value passed for button and hat slots, negated, and the strength of
  // a vibration; nothing changes it.
  const std::int32_t FRange = 1000;
  std::unique_ptr<R_Record> FRecord1 KELVO_PT_GUARDED_BY(setsMutex_);
  std::unique_ptr<R_Record> FUsedRecord KELVO_PT_GUARDED_BY(setsMutex_);
  std::uint16_t FMouseDisten KELVO_GUARDED_BY(setsMutex_) = 0;
  std::uint16_t FJoySleep KELVO_GUARDED_BY(setsMutex_) = 0;

  // Polling thread only: the playings of the tick being played, and the
  // horizontal and vertical movement's scale by the mouse distance.
  std::vector<R_ProcessVirtual> playing_;
  std::array<TMouseScale, 2> mouseScale_{};
};

}  // namespace kelvo
