/*
 * Builds the mouse dialog and keeps three things in step: the attached slot, model_ and the
 * buttons on screen. SetVirtualKey has to come first; it loads the slot into the model, and
 * ShowChoice copies the model to the buttons. A click takes the way back through FVirtual.Edit,
 * where the model changes itself and the slot together, and then ShowChoice runs again. The two
 * check boxes stay apart from this until btnApplyClick reads them.
 */
#include "editor/ui/mouse_set_dialog.h"

#include <QCheckBox>
#include <QPainter>

#include "editor/ui/choice_button.h"
#include "skin/colors.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"

namespace kelvo {

namespace {

constexpr int kWidth = 281;
constexpr int kHeight = 185;
// Top-left corner of the choice area. Its height is the top bar, a side bar and the bottom bar: 30
// + 94 + 30 = 154.
constexpr QPoint kChoiceArea(20, 23);  // 142 by 154

// The mouse between the four bars; the three button areas lie on it.
class TMousePicture final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(4, 2, -4, -2);
    painter.setPen(QPen(skin::colors::kDrawingEdge, 1.5));
    painter.setBrush(skin::colors::kField);
    // In the 74 by 90 picture the body is 66 wide, so the radius is 30. That is just under half
    // the width, which leaves a short flat stretch at top and bottom.
    painter.drawRoundedRect(body, body.width() / 2.2, body.width() / 2.2);
  }
};

}  // namespace

TfrmMouseSet::TfrmMouseSet(QWidget* parent) : skin::TSkinDialog(parent, 13) {
  setObjectName(QStringLiteral("TfrmMouseSet"));
  setWindowTitle(tr("模拟鼠标"));
  setFixedSize(kWidth, kHeight);
  skin::MakeTitle(this, tr("模拟鼠标"), QRect(12, 1, 120, 20));

  // Choice area: four bars around the mouse picture.
  const int x0 = kChoiceArea.x();
  const int y0 = kChoiceArea.y();
  // Makes one choice button, files it under tag - 1 and sends its clicks to btnLeftClick with the
  // tag. A tag outside 1 to 7 makes at() throw.
  auto makeChoice = [this](const char* name, int tag, int angle, int radius, QWidget* owner, QRect geometry) {
    auto* b = new TChoiceButton(owner, angle, radius);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    choices_.at(static_cast<std::size_t>(tag - 1)) = b;
    connect(b, &QAbstractButton::clicked, this, [this, tag] { btnLeftClick(tag); });
    return b;
  };
  // The bars' angles run clockwise from the top: 0, 90, 180, 270. The areas on the mouse pass -1
  // instead of a direction.
  makeChoice("btnUp", 1, 0, 6, this, QRect(x0, y0, 142, 30));
  makeChoice("btnDown", 2, 180, 6, this, QRect(x0, y0 + 124, 142, 30));
  makeChoice("btnLeft", 3, 270, 6, this, QRect(x0, y0 + 30, 30, 94));
  makeChoice("btnRight", 4, 90, 6, this, QRect(x0 + 112, y0 + 30, 30, 94));
  // Parent of the three button areas, whose positions therefore count from its corner: the area at
  // (8, 6) lies at (62, 61) in the dialog.
  auto* Image1 = new TMousePicture(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(x0 + 34, y0 + 32, 74, 90);
  // Left and right halves of the mouse's front, the wheel between them.
  makeChoice("BitmapStateButton5", 5, -1, 4, Image1, QRect(8, 6, 21, 40));
  // The numbers in these two names run against the tags: this one carries tag 6 and the wheel tag
  // 7. Code must go by the tag.
  makeChoice("BitmapStateButton7", 6, -1, 4, Image1, QRect(45, 6, 21, 40));
  makeChoice("BitmapStateButton6", 7, -1, 3, Image1, QRect(29, 10, 16, 30));

  CheckBox1_ = new QCheckBox(tr("自动连击"), this);
  CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1_->setGeometry(190, 30, 88, 20);
  CheckBox2_ = new QCheckBox(tr("震动"), this);
  CheckBox2_->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2_->setGeometry(190, 53, 88, 20);
  // Why a stick's movement needs auto-repeat, under the box the user ticks.
  auto* hint = skin::MakeLabel(this, tr("自动连击：按住时一直重复。摇杆移动鼠标要勾选它，鼠标才会一直移动。"),
                               QRect(172, 80, 104, 68));
  hint->setObjectName(QStringLiteral("lblAutoClickHint"));
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hint->setStyleSheet(skin::Sheet(u"QLabel { color: $muted; background: transparent; font-size: 8pt; }"));

  auto* btnApply = skin::MakeTextButton(this, "btnApply", tr("应用"), QRect(170, 152, 48, 27));
  auto* btnOk = skin::MakeTextButton(this, "BitmapStateButton9", tr("确定"), QRect(222, 152, 48, 27));
  auto* btnClose = skin::MakeCloseButton(this, "BitmapStateButton10", QRect(260, 5, 14, 14));
  connect(btnApply, &QAbstractButton::clicked, this, &TfrmMouseSet::btnApplyClick);
  connect(btnOk, &QAbstractButton::clicked, this, &TfrmMouseSet::BitmapStateButton9Click);
  // Closing this way leaves the boxes unread, but a choice already clicked stays in the slot, as
  // nothing in this class takes it back.
  connect(btnClose, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Can be called again for another slot: model, boxes and buttons are all loaded anew. The model
// must be loaded before the boxes, which are set from it.
void TfrmMouseSet::SetVirtualKey(TSlotRef slot, bool stickDirection) {
  FVirtual = std::move(slot);
  stickDirection_ = stickDirection;
  model_.Load(FVirtual.Read());
  CheckBox2_->setChecked(model_.vibration);
  CheckBox1_->setChecked(model_.autoClick);
  ShowChoice();
}

void TfrmMouseSet::ShowChoice() {
  // Sets all seven buttons, so the one that lost its choice is released and one that a click
  // wrongly toggled off is pressed again.
  for (int tag = TMouseChoiceModel::kFirstTag; tag <= TMouseChoiceModel::kLastTag; ++tag) {
    choice(tag)->setChecked(model_.IsPressed(tag));
  }
}

void TfrmMouseSet::btnLeftClick(int tag) {
  // The click toggled the button already; the model decides what stays
  // pressed, and a click on the pressed choice writes nothing.
  bool written = false;
  // The result comes out through the captured reference, so the code below relies on Edit having
  // finished with the callback when it returns.
  FVirtual.Edit([this, tag, &written](R_Virtual& slot) { written = model_.Click(tag, slot); });
  if (!FVirtual) {
    // With no slot attached, the click works on a throwaway record: model and buttons still follow
    // it, and no slot changes.
    R_Virtual scratch{};
    written = model_.Click(tag, scratch);
  }
  ShowChoice();
  // A stick direction moves the mouse on every tick only while it repeats;
  // the user may untick it again.
  if (written && stickDirection_ && tag < TMouseChoiceModel::kFirstButtonTag) CheckBox1_->setChecked(true);
}

// The boxes go into the model first, because Apply writes from the model. A box that btnLeftClick
// ticked reaches the slot by this way too.
void TfrmMouseSet::btnApplyClick() {
  model_.vibration = CheckBox2_->isChecked();
  model_.autoClick = CheckBox1_->isChecked();
  FVirtual.Edit([this](R_Virtual& slot) { model_.Apply(slot); });
}

void TfrmMouseSet::BitmapStateButton9Click() {
  btnApplyClick();
  accept();
}

}  // namespace kelvo
