#pragma once
// The main window's notice panel below the function tiles. It holds two
// things at once: a standing hint of the program (how to open the driver
// route) and the latest report of the core (a script that cannot be read or
// written, a controller that cannot be opened), which a newer report
// replaces. The panel is made when it first has something to say.

#include <QString>

class QLabel;
class QWidget;

namespace kelvo {

class TMainNotice {
 public:
  explicit TMainNotice(QWidget& window) : window_(window) {}

  // An empty text removes that part; the panel hides when both are empty.
  void SetHint(const QString& text);
  void SetReport(const QString& text);
  const QString& report() const { return report_; }
  // What the panel shows now; empty when hidden.
  QString text() const;

 private:
  void Show();

  QWidget& window_;
  QLabel* label_ = nullptr;  // a child of the window, "lblNotice"
  QString hint_;
  QString report_;
};

}  // namespace kelvo
