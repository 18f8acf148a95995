/*
 * Shows a pad's identity and live state, and copies both as text. The dialog lends its readings to
 * the state route for as long as it lives; a timer takes the latest one and hands it to the pad
 * view. The view then holds the reading that Refresh compares with the next and that Snapshot
 * copies, so the copied text matches the picture on show.
 */
#include "app/ui/check_joys_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include "app/ui/pad_view.h"
#include "engine/joy_manager.h"
#include "skin/skin_widgets.h"

namespace kelvo {

namespace {

constexpr int kWidth = 564;
constexpr int kHeight = 340;
constexpr int kRefreshMs = 33;
constexpr int kStaleMs = 1000;

}  // namespace

// Swaps the halves of an eight-digit hex id: "028e045e" becomes "045E:028E". Other text comes back
// unchanged.
QString ShownPadId(const QString& hardware) {
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{8}$"));
  if (!hex.match(hardware).hasMatch()) return hardware;
  return hardware.mid(4, 4).toUpper() + QLatin1Char(':') + hardware.left(4).toUpper();
}

TfrmCheckJoys::TfrmCheckJoys(TPadDescription identity, TStateRoute* route, QWidget* parent)
    : skin::TSkinDialog(parent, 7), identity_(std::move(identity)), route_(route) {
  setObjectName(QStringLiteral("frmCheckJoys"));
  setWindowTitle(tr("手柄检测"));
  setFixedSize(kWidth, kHeight);
  skin::MakeTitle(this, tr("手柄检测"), QRect(12, 4, 300, 22));
  connect(skin::MakeCloseButton(this, "btnClose", QRect(kWidth - 22, 8, 14, 14)), &QAbstractButton::clicked, this,
          &QDialog::reject);

  const QString unknown = tr("未知");
  // An empty value is shown as unknown here only; Snapshot copies the identity as it was given.
  auto line = [this, &unknown](const char* name, const QString& caption, const QString& value, int top) {
    skin::MakeLabel(this, caption, QRect(14, top, 50, 20));
    QLabel* l = skin::MakeLabel(this, value.isEmpty() ? unknown : value, QRect(66, top, kWidth - 80, 20));
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  };
  line("lblDevice", tr("设备"), identity_.name, 34);
  line("lblId", tr("ID"), identity_.id, 54);
  line("lblModel", tr("型号"), identity_.model, 74);

  view_ = new TPadView(this);
  view_->move(12, 100);

  lblState_ = skin::MakeLabel(this, {}, QRect(14, kHeight - 28, 360, 20));
  lblState_->setObjectName(QStringLiteral("lblState"));

  auto* copy = skin::MakeTextButton(this, "btnCopy", tr("复制"), QRect(kWidth - 84, kHeight - 32, 72, 24));
  connect(copy, &QAbstractButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(Snapshot()); });

  // The destructor takes this back, so a route that is given must outlive the window. Without one
  // the window still opens.
  if (route_ != nullptr) route_->SetReadings(readings_);
  timer_ = new QTimer(this);
  timer_->setInterval(kRefreshMs);
  connect(timer_, &QTimer::timeout, this, &TfrmCheckJoys::Refresh);
  timer_->start();
  // Fills the window before the first timer tick; view_ and lblState_ must exist by now.
  Refresh();
}

TfrmCheckJoys::~TfrmCheckJoys() {
  // Without this the route would keep the readings of a closed window.
  if (route_ != nullptr) route_->SetReadings(nullptr);
}

void TfrmCheckJoys::Refresh() {
  const TPadReading reading = readings_->Latest();
  // The manager reads at every tick while it polls (every 10 to 50 ms): no
  // new read for a second means it stopped, the pad is gone.
  if (reading.reads != view_->Reading().reads) {
    lastRead_.restart();
  }
  // Must come after the comparison above: it replaces the count compared there, and done first it
  // would leave the two equal and lastRead_ never restarted.
  view_->SetReading(reading);
  // The isValid test covers the time before the first restart, when elapsed() has no meaning. If
  // the count stands still for 1000 ms, the text changes while the view keeps the last reading.
  const bool readingNow = reading.reads != 0 && lastRead_.isValid() && lastRead_.elapsed() < kStaleMs;
  lblState_->setText(readingNow ? tr("实时显示程序读到的手柄状态。")
                                : tr("没有读到手柄：插上手柄后这里会实时显示它的状态。"));
}

QString TfrmCheckJoys::Snapshot() const {
  const TPadReading& r = view_->Reading();
  const TJoyState& js = r.state;
  QStringList pressed;
  for (int n = 1; n <= TPadView::kButtons; ++n) {
    if (view_->ButtonLit(n)) pressed << QString::number(n);
  }
  QStringList out;
  out << tr("设备") + QStringLiteral(": ") + identity_.name;
  out << QStringLiteral("ID: ") + identity_.id;
  out << tr("型号") + QStringLiteral(": ") + identity_.model;
  // Only a pad that was never read stops here; one that has gone silent still gives its last
  // values.
  if (r.reads == 0) {
    out << tr("没有读到手柄");
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
  }
  out << QStringLiteral("L: %1, %2  R: %3, %4  LT: %5  RT: %6")
             .arg(js.lX)
             .arg(js.lY)
             .arg(js.lZ)
             .arg(js.lRz)
             .arg(js.rglSlider[0])
             .arg(js.rglSlider[1]);
  out << QStringLiteral("lRx: %1  lRy: %2").arg(js.lRx).arg(js.lRy);
  out << QStringLiteral("POV: %1").arg(HatText(js.rgdwPOV[0]));
  // The "-" tells that no button was pressed, where an empty list would look like a missing value.
  out << tr("按下的按键") + QStringLiteral(": ") +
             (pressed.isEmpty() ? QStringLiteral("-") : pressed.join(QLatin1Char(' ')));
  out << tr("死区") + QStringLiteral(": %1").arg(r.deadZone[0]);
  return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace kelvo
