#pragma once
// "手柄检测": the pad test window. It shows the controller the program reads,
// live: the device's name, id and model, and the pad as the polling manager
// last read it (TPadView). The readings come from the polling manager; the
// window never opens the device itself, so what it shows is what the
// mappings see, and the mappings keep playing meanwhile. "复制" puts the
// device and a snapshot of its state on the clipboard, for a bug report.

#include <QElapsedTimer>
#include <QString>
#include <memory>

#include "engine/pad_readings.h"
#include "skin/skin_window.h"

class QLabel;
class QTimer;

namespace kelvo {

class TStateRoute;
class TPadView;

// The attached controller as the controller list names it.
struct TPadDescription {
  QString name;   // as the system reports it
  QString id;     // vendor:product
  QString model;  // the model the program uses for it
};

class TfrmCheckJoys final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  // `route` may be null (no polling manager): the window then shows that
  // nothing is read. The readings stop when the window goes.
  TfrmCheckJoys(TPadDescription identity, TStateRoute* route, QWidget* parent = nullptr);
  ~TfrmCheckJoys() override;

  // The text "复制" puts on the clipboard.
  QString Snapshot() const;
  // Takes the latest reading now (the window's timer does it 30 times a
  // second).
  void Refresh();
  const TPadView& view() const { return *view_; }

 private:
  TPadDescription identity_;
  TStateRoute* route_;
  std::shared_ptr<TPadReadings> readings_ = std::make_shared<TPadReadings>();
  TPadView* view_ = nullptr;
  QLabel* lblState_ = nullptr;
  QTimer* timer_ = nullptr;
  QElapsedTimer lastRead_;  // since the last new read
};

// A vendor:product text of a controller list's hardware id ("028E045E":
// product, then vendor, as DirectInput names it) as users know it
// ("045E:028E"); any other id unchanged.
QString ShownPadId(const QString& hardware);

}  // namespace kelvo
