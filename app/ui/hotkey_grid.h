#pragma once
// The settings window's list of global hot keys (StringGrid1): one line per
// action with its hot key. A click on a line records a new one: the next
// key pressed with Ctrl, Alt or Win (or F1 to F24, Pause, Scroll Lock,
// Print alone) becomes the line's hot key; Esc leaves it as it was,
// Backspace or Delete clears it. A hot key that another program holds, or
// that the desktop cannot offer, says so on its line.

#include <QTableWidget>

#include "app/ui/hotkey_bridge.h"

class QLabel;

namespace kelvo {

class THotKeyGrid final : public QTableWidget {
  Q_OBJECT

 public:
  // `note` is the line below the list that tells what to press and why a
  // key was not taken.
  THotKeyGrid(QLabel* note, QWidget* parent);

  // The hot keys shown, and how the system took those of them that are in
  // use (`bridge` may be null: nothing is in use).
  void Show(const THotKeyBridge::TKeys& keys, const THotKeyBridge* bridge);
  const THotKeyBridge::TKeys& keys() const { return keys_; }
  // The line being recorded; -1 when none.
  int recordingRow() const { return recording_; }

 signals:
  // A recording starts or ends: the hot keys in use step aside meanwhile.
  void recordingChanged(bool recording);

 protected:
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void StartRecording(int row);
  void StopRecording();
  bool Record(const QKeyEvent& key);
  void Refresh();

  QLabel* note_;
  THotKeyBridge::TKeys keys_{};
  THotKeyBridge::TKeys inUse_{};  // as the bridge last took them
  std::array<THotKeyBridge::TState, kHotKeyActions.size()> states_{};
  QString unavailable_;
  int recording_ = -1;
};

}  // namespace kelvo
