#pragma once
// Answering a dialog that a click is about to open: the click runs the
// dialog's own event loop and returns only when it closes, so the answer is
// queued before the click and runs once the dialog shows.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kelvo::test {

// Runs `action` on the next visible top-level dialog of type T.
template <class T>
void OnNextDialog(std::function<void(T&)> action) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [action, poll] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<T*>(w); d != nullptr && d->isVisible()) {
        action(*d);
        return;
      }
    }
    QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

}  // namespace kelvo::test
