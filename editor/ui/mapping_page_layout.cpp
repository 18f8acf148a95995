// The mapping page's controls: pickers with their labels, the pictures, the
// buttons and the command menu.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "editor/ui/mapping_page.h"
#include "editor/ui/mapping_page_layout.h"
#include "skin/bitmap_state_button.h"
#include "skin/colors.h"
#include "skin/column_caption.h"
#include "skin/picture_area.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"
#include "translations/core_texts.h"

namespace kelvo {

// Builds the mapping page's widgets in code: BuildControls lays out the title, pictures, pickers,
// labels and buttons, and BuildMenu makes the one menu that the pickers share. Each row of this
// table becomes a picker and a label at the same index of pickers_ and labels_. That index is not
// the slot: 9, 11, 13 and 15 have no row, so index 9 stands for slot 10. A click goes from the
// picker to SelectSlot and then to the menu, whose chosen item comes back as a queued call of its
// command. Both methods must have run before the first click, because the pickers open pm1_.
const std::array<TPickerPlace, kPickerCount> kPickers = {{
    {0, "pbPov_up", "左摇杆 up", 11, 183},
    {1, "pbPov_down", "左摇杆 down", 11, 276},
    {2, "pbPov_left", "左摇杆 left", 11, 214},
    {3, "pbPov_right", "左摇杆 right", 11, 243},
    {4, "pbR_left", "右摇杆 left", 648, 346},
    {5, "pbR_right", "右摇杆 right", 648, 375},
    {6, "pbR_up", "右摇杆 up", 648, 318},
    {7, "pbR_down", "右摇杆 down", 648, 406},
    {8, "pbL_up", "方向键 up", 11, 309},
    {10, "pbL_right", "方向键 right", 11, 375},
    {12, "pbL_down", "方向键 down", 11, 406},
    {14, "pbL_left", "方向键 left", 11, 340},
    {16, "pb1", "1号按键", 648, 173},
    {17, "pb2", "2号按键", 648, 200},
    {18, "pb3", "3号按键", 648, 232},
    {19, "pb4", "4号按键", 648, 260},
    {20, "pb5", "5号按键", 11, 126},
    {21, "pb6", "6号按键", 648, 126},
    {22, "pb7", "7号按键", 11, 94},
    {23, "pb8", "8号按键", 648, 94},
    {24, "pb9", "9号按键", 220, 428},
    {25, "pb10", "10号按键", 448, 428},
    {26, "pb11", "11号按键", 11, 467},
    {27, "pb12", "12号按键", 648, 467},
}};

namespace {

// The right side is measured from this width: the RIGHT caption starts at 760 - 11 - 167 = 582,
// which mirrors the LEFT one at 11. Half of it, 380, divides the pickers into left and right
// column.
constexpr int kWidth = 760;
constexpr int kPickerWidth = 100;
constexpr int kPickerHeight = 22;
constexpr int kLabelWidth = 88;
constexpr int kLabelGap = 7;

}  // namespace

// The widgets created with new here get the page as their Qt parent, which deletes them; the
// pointers kept in members own nothing.
void TfrmJoystick::BuildControls() {
  auto* title = skin::MakeTitle(this, tr("模拟键鼠"), QRect(16, 6, 200, 24));
  title->setObjectName(QStringLiteral("lblTitle"));
  // Shrinks the title to the width of its translated text, then puts the height back to 24. This
  // has to come before the script label, whose left edge is taken from the title's right edge.
  title->adjustSize();
  title->resize(title->width(), 24);
  // The script the page edits, after the title.
  lblScript_ = skin::MakeLabel(this, QString(), QRect(title->geometry().right() + 16, 6, 560, 24));
  lblScript_->setObjectName(QStringLiteral("lblScript"));
  lblScript_->setStyleSheet(skin::Sheet(u"QLabel { color: $muted; background: transparent; }"));
  lblScript_->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* left = new skin::TColumnCaption(QStringLiteral("LEFT"), 8, 18, this);
  left->setObjectName(QStringLiteral("imgLeft"));
  left->setGeometry(11, 40, 167, 43);
  auto* right = new skin::TColumnCaption(QStringLiteral("RIGHT"), 8, 18, this);
  right->setObjectName(QStringLiteral("imgRight"));
  right->setGeometry(kWidth - 11 - 167, 40, 167, 43);

  Image3_ = new skin::TPictureArea(this);
  Image3_->setObjectName(QStringLiteral("Image3"));
  Image3_->setGeometry(233, 31, 299, 145);
  Image4_ = new skin::TPictureArea(this);
  Image4_->setObjectName(QStringLiteral("Image4"));
  Image4_->setGeometry(217, 177, 331, 247);

  for (int i = 0; i < kPickerCount; ++i) {
    const TPickerPlace& place = kPickers[static_cast<std::size_t>(i)];
    auto* pb = new QPushButton(this);
    pb->setObjectName(QString::fromLatin1(place.name));
    // The slot number travels with the button as a property, so code that holds only the widget
    // can still tell which slot it stands for.
    pb->setProperty("Tag", place.slot);
    pb->setGeometry(place.x, place.y, kPickerWidth, kPickerHeight);
    pb->setStyleSheet(skin::PickerStyleSheet());
    pb->setCursor(Qt::PointingHandCursor);
    // Clicking a picker or tabbing through the page never gives it the keyboard focus.
    pb->setFocusPolicy(Qt::NoFocus);
    pickers_[static_cast<std::size_t>(i)] = pb;
    // The handler keeps its own copy of the slot, since the loop's reference is gone when a click
    // arrives.
    const int slot = place.slot;
    connect(pb, &QPushButton::clicked, this, [this, pb, slot] {
      // The slot must be selected first: that sets the check marks, and the menu's commands act on
      // the selected slot. popup returns at once, so nothing placed after it could count on a
      // choice having been made.
      SelectSlot(slot);
      pm1_->popup(pb->mapToGlobal(QPoint(0, pb->height())));
    });

    // Labels: right of left-column pickers, left of right-column ones. The
    // two pickers under the front picture have theirs outside, left of the
    // left one and right of the right one: facing each other, two labels
    // with the pad's letters would meet between them.
    const bool leftColumn = place.x < kWidth / 2;
    QRect geometry;
    Qt::Alignment align;
    // By column alone, slot 24 (x 220) would get its label at 327 to 415 and slot 25 (x 448) at
    // 353 to 441, one over the other. Tested by slot instead, they go to 125 and 555, clear of
    // both pickers.
    if (place.slot == 24) {
      geometry = QRect(place.x - kLabelGap - kLabelWidth, place.y, kLabelWidth, kPickerHeight);
      align = Qt::AlignRight | Qt::AlignVCenter;
    } else if (leftColumn || place.slot == 25) {
      geometry = QRect(place.x + kPickerWidth + kLabelGap, place.y, kLabelWidth, kPickerHeight);
      align = Qt::AlignLeft | Qt::AlignVCenter;
    } else {
      geometry = QRect(place.x - kLabelGap - kLabelWidth, place.y, kLabelWidth, kPickerHeight);
      align = Qt::AlignRight | Qt::AlignVCenter;
    }
    auto* label = skin::MakeLabel(this, ShowText(place.label), geometry);
    label->setObjectName(QStringLiteral("lbl_") + QString::fromLatin1(place.name));
    label->setAlignment(align);
    // The label lets the mouse through to the page, so only the picker itself reacts to a click.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    labels_[static_cast<std::size_t>(i)] = label;
  }

  auto* btnCommit = skin::MakeTextButton(this, "btnCommit", tr("确定"), QRect(304, 482, 74, 25));
  auto* btnApply = skin::MakeTextButton(this, "btnApply", tr("应用"), QRect(386, 482, 74, 25));
  auto* btnClose = skin::MakeCloseButton(this, "btnClose", QRect(737, 6, 18, 18));
  connect(btnCommit, &QAbstractButton::clicked, this, &TfrmJoystick::btnCommitClick);
  connect(btnApply, &QAbstractButton::clicked, this, &TfrmJoystick::btnApplyClick);
  connect(btnClose, &QAbstractButton::clicked, this, &TfrmJoystick::btnCloseClick);
}

// Fills pm1_ from a local table. The page owns the menu and the menu owns its actions.
void TfrmJoystick::BuildMenu() {
  pm1_ = new QMenu(this);
  pm1_->setObjectName(QStringLiteral("pm1"));
  pm1_->setStyleSheet(skin::Sheet(
      u"QMenu { background: $field; color: $text; border: 1px solid $pickerEdge; padding: 4px 0; }"
      "QMenu::item { padding: 5px 22px 5px 28px; }"
      "QMenu::item:selected { background: $accent; color: $onAccent; }"
      "QMenu::indicator { width: 12px; height: 12px; left: 8px; }"
      "QMenu::indicator:checked { background: $accent; border: 1px solid $accentLight; border-radius: 2px; }"
      "QMenu::separator { height: 1px; background: $edge; margin: 3px 8px; }"));
  struct TItem {
    const char* name;
    const char* caption;
    bool checkable;
    // A pointer to a member function, so one handler can serve every row by calling it on the
    // page.
    void (TfrmJoystick::*command)();
  };
  // QT_TR_NOOP only marks a caption for translation; the lookup is the tr call in the loop. The
  // order of the rows is the order in the menu.
  const TItem items[] = {
      {"N1", QT_TR_NOOP("模拟键盘"), true, &TfrmJoystick::N1Click},
      {"N2", QT_TR_NOOP("模拟鼠标"), true, &TfrmJoystick::N2Click},
      {"N8", QT_TR_NOOP("脚本加载"), true, &TfrmJoystick::N8Click},
      {"N5", QT_TR_NOOP("复制设置"), false, &TfrmJoystick::N5Click},
      {"N6", QT_TR_NOOP("粘贴设置"), false, &TfrmJoystick::N6Click},
      {"N7", QT_TR_NOOP("删除设置"), false, &TfrmJoystick::N7Click},
      {"N3", QT_TR_NOOP("开启连击"), true, &TfrmJoystick::N3Click},
      {"N4", QT_TR_NOOP("开启震动"), true, &TfrmJoystick::N4Click},
  };
  for (const TItem& item : items) {
    QAction* action = pm1_->addAction(tr(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    // Qt flips a checkable item's mark by itself when it is chosen, before the command runs. The
    // mark is therefore no record of the slot's state; SelectSlot sets it anew before the next
    // opening.
    action->setCheckable(item.checkable);
    // Commands run after the menu has closed, so a dialog they open is not
    // stacked on a closing popup.
    connect(action, &QAction::triggered, this, [this, command = item.command] {
      // The command pointer was copied into the handler because the table ends with BuildMenu.
      // With the page as context, a call still waiting when the page is destroyed is dropped.
      QMetaObject::invokeMethod(
          this, [this, command] { (this->*command)(); }, Qt::QueuedConnection);
    });
  }
  // The item is created like the others and then hidden, so N4 can still be found by name although
  // the user cannot choose it.
  menuItem("N4")->setVisible(false);
  // The menu's events pass through the page's eventFilter before the menu handles them.
  pm1_->installEventFilter(this);
  // Once the menu has gone: closing it hands the pointer back to the page,
  // which would otherwise still take the picker for the control under it.
  connect(pm1_, &QMenu::aboutToHide, this,
          [this] { QMetaObject::invokeMethod(this, &TfrmJoystick::ForgetPointer, Qt::QueuedConnection); });
}

}  // namespace kelvo
