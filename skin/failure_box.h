#pragma once
// The box that tells the user something they asked for was not done: our
// short line above the system's (or the core's) own text, owned by the
// window it belongs to and modal to it, shown without waiting so the caller
// carries on with its state as it is.

#include <QString>

class QMessageBox;
class QWidget;

namespace kelvo::skin {

// Shows the box over `owner` (centred on it) and returns it; it deletes
// itself when closed. `objectName` lets tests and screenshots find it.
QMessageBox* ShowFailureBox(QWidget& owner, const QString& objectName, const QString& text, const QString& detail);

}  // namespace kelvo::skin
