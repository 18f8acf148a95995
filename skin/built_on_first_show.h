#pragma once
// A widget whose children are made the first time it is shown, not when it
// is created. The pages of the function window exist from the start (they
// are wired, follow the main window's messages and keep what those bring),
// but their widget trees and pictures cost the start-up nothing until the
// user opens their tab, if ever.
//
// A page derives from TBuiltOnFirstShow<QWidget> (or another widget class),
// keeps in its constructor what it must know from the start, and makes its
// widgets from that in BuildPage(). An operation that needs the widgets
// before the first showing (a test driving the page, a command called from
// outside) calls EnsureBuilt() first; one that only refreshes what the
// widgets show does nothing while built() is false, because BuildPage()
// shows the state as it is then.

#include <QShowEvent>
#include <QWidget>

namespace kelvo::skin {

template <class TBase>
class TBuiltOnFirstShow : public TBase {
 public:
  using TBase::TBase;

  bool built() const { return built_; }

  // Makes the widgets now unless they exist.
  void EnsureBuilt() {
    if (built_) return;
    // Set first: what BuildPage() calls may ask for the widgets again.
    built_ = true;
    BuildPage();
  }

  // Every showing through show(), setVisible() or setHidden() passes here,
  // so the children exist before Qt shows them with their parent.
  void setVisible(bool visible) override {
    if (visible) EnsureBuilt();
    TBase::setVisible(visible);
  }

 protected:
  // Makes the widget tree (children, pictures) from the page's state.
  virtual void BuildPage() = 0;

  void showEvent(QShowEvent* event) override {
    // Shown as part of a parent that was shown (never shown by itself): the
    // children made now belong to a visible widget and must be shown by hand,
    // except those the page hid on purpose.
    if (!built_) {
      EnsureBuilt();
      for (QWidget* child : this->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
      }
    }
    TBase::showEvent(event);
  }

 private:
  bool built_ = false;
};

}  // namespace kelvo::skin
