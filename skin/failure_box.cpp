#include "skin/failure_box.h"

#include <QMessageBox>

#include "skin/skin_window.h"

namespace kelvo::skin {

QMessageBox* ShowFailureBox(QWidget& owner, const QString& objectName, const QString& text, const QString& detail) {
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kelvo"), text, QMessageBox::Ok, &owner);
  box->setObjectName(objectName);
  box->setInformativeText(detail);
  // Modal to its window, not to the program: the event loop runs on (the
  // pad's messages, the tray) while the user reads it.
  box->setWindowModality(Qt::WindowModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  CentreOn(*box, owner);
  return box;
}

}  // namespace kelvo::skin
