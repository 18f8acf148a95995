#pragma once
// The key action editor's row of items ("KeysBox"): one item per key or
// pause of a TKeyListModel, selected by a click, reordered by a drag; while
// it has the focus, a pressed key goes to the selected key item.

#include <QPoint>
#include <QScrollArea>
#include <vector>

#include "editor/key_list.h"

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

}  // namespace kelvo
