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
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/joystick.h"
#include "engine/on_message.h"
#include "engine/output/output.h"
#include "engine/script/records.h"
#include "engine/script/script_codec.h"

namespace kelvo {

using TOnGetJoyState = std::function<THResult(TJoyState& state)>;
// isStart false: stop vibrating (pJS null); true: vibrate with (pJS[0], pJS[1]).
using TOnFBB = std::function<void(bool isStart, const std::int32_t* pJS)>;

enum class TPauseKind : std::uint8_t { Delay, AfterMove };
// Sleeps on the polling thread; the replay and the tests record instead.
using TOnPause = std::function<void(std::uint32_t ms, TPauseKind kind)>;

struct TScriptSwitch {
  std::filesystem::path path;  // full path of the script now in use
  std::string storedPath;      // the action's text, relative to the script folder
};
using TOnScriptSwitched = std::function<void(const TScriptSwitch&)>;

class TJoyControl {
 public:
  // `output` outlives the engine. `scriptFolder` is where switch-script paths point.
  TJoyControl(TOutput& output, std::mutex& setsMutex, std::filesystem::path scriptFolder, TOnMessage onMessage);
  ~TJoyControl();
  TJoyControl(const TJoyControl&) = delete;
  TJoyControl& operator=(const TJoyControl&) = delete;

  // One tick (polling thread). Takes the sets mutex itself.
  THResult UpdateJoyInputStatus();

  // Polling has stopped (the polling thread has ended): plays the release of
  // every held non-repeating slot of the active set and of every remembered
  // held record, as a release edge would, and leaves them released. Takes the
  // sets mutex itself.
  void ReleaseHeld();

  // --- the sets; the caller holds the sets mutex ---
  R_Virtual* GetKey(int index) { return &FRecord1->slot(index); }
  const R_Record& EditingSet() const { return *FRecord1; }
  const R_Record& ActiveSet() const { return *FUsedRecord; }
  void ApplyChange();
  void InitAll();
  static void ClearKey(P_Virtual pKey);
  // Loads into the editing set and the two settings; a file that cannot be
  // read leaves all of them as they were and is reported.
  TScriptResult LoadFromFile(const std::filesystem::path& path);
  TScriptResult LoadScript(const std::filesystem::path& path) { return LoadFromFile(path); }
  // Applies the save rules to the editing set itself, then writes it. An
  // empty path does nothing.
  TScriptResult SaveToFile(const std::filesystem::path& path);
  int SaveBeforePress();
  void ClearBeforePress();

  bool isArrow = false;
  std::int32_t Range = 1000;
  std::uint16_t MouseDisten = 0;
  std::uint16_t JoySleep = 0;

  TOnMessage OnMessage;
  TOnGetJoyState OnGetJoyState;
  TOnFBB OnFBB;
  TOnPause OnPause;  // unset: real sleeping
  TOnScriptSwitched OnScriptSwitched;

 private:
  void EvaluateAxis(std::int32_t v, int negativeSlot, int positiveSlot);
  void EvaluateHat(std::uint32_t h, bool arrow);
  void EvaluateControl(R_Virtual& s, bool pressed, std::int32_t value);
  void CheckArrowMode();
  void Pause(std::uint32_t ms, TPauseKind kind);
  void Vibrate(bool start);
  void Play(const std::vector<R_ProcessVirtual>& queue);
  void SwitchScript(const R_Action& action);

  TOutput& output_;
  std::mutex& setsMutex_;
  std::filesystem::path scriptFolder_;

  // Guarded by setsMutex_.
  std::vector<R_Virtual> FBeforceRecord;
  std::vector<R_ProcessVirtual> FProcessControl;
  std::array<R_Virtual, 2> FMouseControl{};
  std::unique_ptr<R_Record> FRecord1;
  std::unique_ptr<R_Record> FUsedRecord;

  // Polling thread only: the playings of the tick being played.
  std::vector<R_ProcessVirtual> playing_;
};

}  // namespace kelvo
