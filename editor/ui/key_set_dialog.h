#pragma once
// TfrmKeySet: the dialog in which the user builds a control's key sequence,
// a row of key and pause items, and its auto-repeat and vibration flags.
// The row mirrors a TKeyListModel, which decides what is stored; the slot is
// written only by Apply and OK.

#include <QScrollArea>
#include <vector>

#include "editor/key_list.h"
#include "editor/ui/slot_ref.h"
#include "skin/skin_window.h"

class QCheckBox;
class QSpinBox;

namespace kelvo {

// The horizontal item list ("KeysBox"): selection by click, reorder by
// drag, key capture while it has the focus.
class TKeysBox final : public QScrollArea {
  Q_OBJECT

 public:
  TKeysBox(TKeyListModel& model, QWidget* parent);

  // Rebuilds the items from the model; the item at `fadeIn` (if any) fades in.
  void Rebuild(int fadeIn = -1);
  // Updates texts and the selection without rebuilding.
  void Refresh();
  // Brings item `index` into view.
  void ScrollTo(int index);

  QWidget* itemWidget(int index) const;
  QSpinBox* numberBox(int index) const;
  int count() const { return static_cast<int>(items_.size()); }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int IndexOf(const QObject* object) const;
  int DropIndex(int stripX) const;
  void Layout();

  TKeyListModel& model_;
  QWidget* strip_;
  std::vector<QWidget*> items_;
  int pressed_ = -1;
  QPoint pressPos_;
  bool dragging_ = false;
};

class TfrmKeySet final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  explicit TfrmKeySet(QWidget* parent = nullptr);

  // Attaches the slot and fills the dialog from it.
  void SetVirtualKey(TSlotRef slot);

  void BitmapStateButton1Click();  // add key
  void BitmapStateButton2Click();  // delete the selected item
  void BitmapStateButton3Click();  // clear
  void BitmapStateButton4Click();  // add pause
  void btnApplyClick();
  void BitmapStateButton6Click();  // Apply, then OK

  TKeysBox* keysBox() const { return KeysBox_; }
  const TKeyListModel& model() const { return model_; }

 private:
  TSlotRef FVirtual;
  TKeyListModel model_;
  TKeysBox* KeysBox_ = nullptr;
  QCheckBox* CheckBox1_ = nullptr;
  QCheckBox* CheckBox2_ = nullptr;
};

}  // namespace kelvo
