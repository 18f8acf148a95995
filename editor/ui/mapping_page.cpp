#include "editor/ui/mapping_page.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <cstring>

#include "editor/slot_caption.h"
#include "editor/ui/key_set_dialog.h"
#include "editor/ui/mouse_set_dialog.h"
#include "editor/ui/script_picker_dialog.h"
#include "engine/joy_manager.h"
#include "skin/bitmap_state_button.h"
#include "skin/column_caption.h"
#include "skin/path_text.h"
#include "skin/picture_area.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"
#include "translations/core_texts.h"

namespace kelvo {

namespace fs = std::filesystem;
using skin::TBitmapStateButton;

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 578;
constexpr int kPickerWidth = 100;
constexpr int kPickerHeight = 22;

struct TPickerPlace {
  int slot;
  const char* name;
  const char* label;
  int x;
  int y;
};

// The 24 pickers: slot, name, label and top-left corner.
constexpr TPickerPlace kPickers[kPickerCount] = {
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
};

constexpr int kLabelWidth = 88;
constexpr int kLabelGap = 7;

using skin::ToQString;

QPointer<TfrmJoystick> frmJoystick;

}  // namespace

// ---- the page

TfrmJoystick::TfrmJoystick(TMappingSets* sets, TMappingContext context, QWidget* parent)
    : skin::TSkinDialog(parent, 17), sets_(sets), context_(std::move(context)) {
  setObjectName(QStringLiteral("TfrmJoystick"));
  setWindowTitle(tr("模拟键鼠"));
  setFixedSize(kWidth, kHeight);
  BuildControls();
  BuildMenu();
  // The hot spots: invisible until the model's layout places them.
  for (int i = 0; i < kHotSpotCount; ++i) {
    auto* spot = new TBitmapStateButton(this);
    spot->setObjectName(QStringLiteral("hotspot%1").arg(i));
    spot->setProperty("Tag", i);
    spot->hide();
    connect(spot, &QAbstractButton::clicked, this, [this, i] {
      // A hot spot stands for input state i, which drives slot i - 1.
      SelectSlot(i - 1);
      pm1_->popup(QCursor::pos());
    });
    FBtnList[static_cast<std::size_t>(i)] = spot;
  }
  if (context_.followMessages) following_ = context_.followMessages(*this);
}

TfrmJoystick::~TfrmJoystick() = default;

void TfrmJoystick::BuildControls() {
  auto* title = skin::MakeTitle(this, tr("模拟键鼠"), QRect(16, 6, 200, 24));
  title->setObjectName(QStringLiteral("lblTitle"));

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
    const TPickerPlace& place = kPickers[i];
    auto* pb = new QPushButton(this);
    pb->setObjectName(QString::fromLatin1(place.name));
    pb->setProperty("Tag", place.slot);
    pb->setGeometry(place.x, place.y, kPickerWidth, kPickerHeight);
    pb->setStyleSheet(skin::PickerStyleSheet());
    pb->setCursor(Qt::PointingHandCursor);
    pb->setFocusPolicy(Qt::NoFocus);
    pickers_[static_cast<std::size_t>(i)] = pb;
    const int slot = place.slot;
    connect(pb, &QPushButton::clicked, this, [this, pb, slot] {
      SelectSlot(slot);
      pm1_->popup(pb->mapToGlobal(QPoint(0, pb->height())));
    });

    // Labels: right of left-column pickers, left of right-column ones; the
    // two pickers under the front picture face each other.
    const bool leftColumn = place.x < kWidth / 2 && place.x != 448;
    const bool bottomLeft = place.slot == 24;
    QRect geometry;
    Qt::Alignment align;
    if (place.slot == 25) {
      geometry = QRect(place.x - kLabelGap - kLabelWidth, place.y, kLabelWidth, kPickerHeight);
      align = Qt::AlignRight | Qt::AlignVCenter;
    } else if (leftColumn || bottomLeft) {
      geometry = QRect(place.x + kPickerWidth + kLabelGap, place.y, kLabelWidth, kPickerHeight);
      align = Qt::AlignLeft | Qt::AlignVCenter;
    } else {
      geometry = QRect(place.x - kLabelGap - kLabelWidth, place.y, kLabelWidth, kPickerHeight);
      align = Qt::AlignRight | Qt::AlignVCenter;
    }
    auto* label = skin::MakeLabel(this, ShowText(place.label), geometry);
    label->setObjectName(QStringLiteral("lbl_") + QString::fromLatin1(place.name));
    label->setAlignment(align);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  auto* btnCommit = skin::MakeTextButton(this, "btnCommit", tr("确定"), QRect(304, 482, 74, 25));
  auto* btnApply = skin::MakeTextButton(this, "btnApply", tr("应用"), QRect(386, 482, 74, 25));
  auto* btnClose = skin::MakeCloseButton(this, "btnClose", QRect(737, 6, 18, 18));
  connect(btnCommit, &QAbstractButton::clicked, this, &TfrmJoystick::btnCommitClick);
  connect(btnApply, &QAbstractButton::clicked, this, &TfrmJoystick::btnApplyClick);
  connect(btnClose, &QAbstractButton::clicked, this, &TfrmJoystick::btnCloseClick);
}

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
    void (TfrmJoystick::*command)();
  };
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
    action->setCheckable(item.checkable);
    // Commands run after the menu has closed, so a dialog they open is not
    // stacked on a closing popup.
    connect(action, &QAction::triggered, this, [this, command = item.command] {
      QMetaObject::invokeMethod(
          this, [this, command] { (this->*command)(); }, Qt::QueuedConnection);
    });
  }
  menuItem("N4")->setVisible(false);
  pm1_->installEventFilter(this);
}

bool TfrmJoystick::eventFilter(QObject* watched, QEvent* event) {
  // The menu's items are chosen with the left button only.
  if (watched == pm1_ && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)) {
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
  }
  return skin::TSkinDialog::eventFilter(watched, event);
}

QAction* TfrmJoystick::menuItem(const char* name) const {
  for (QAction* a : pm1_->actions()) {
    if (a->objectName() == QLatin1String(name)) return a;
  }
  return nullptr;
}

void TfrmJoystick::showEvent(QShowEvent* event) {
  skin::TSkinDialog::showEvent(event);
  if (event->spontaneous()) return;
  LoadModelLayout(context_.modelName ? context_.modelName() : std::string());
  RefreshCaptions();
}

void TfrmJoystick::LoadModelLayout(const std::string& model) {
  const TModelLayout layout = ReadMappingLayout(context_.programFolder, model);
  if (!layout.found) return;
  model_ = layout.model;
  if (!layout.front.picture.empty()) Image4_->setPicture(skin::LoadPicture(ToQString(layout.front.picture)));
  PlaceHotSpots(Image4_, layout.front.hotSpots);
  if (!layout.side.picture.empty()) Image3_->setPicture(skin::LoadPicture(ToQString(layout.side.picture)));
  // Read second: a number named by both layouts ends on the side picture.
  PlaceHotSpots(Image3_, layout.side.hotSpots);
}

void TfrmJoystick::PlaceHotSpots(skin::TPictureArea* area, const std::vector<THotSpot>& spots) {
  for (const THotSpot& spot : spots) {
    if (spot.number < 0 || spot.number >= kHotSpotCount) continue;
    TBitmapStateButton* button = FBtnList[static_cast<std::size_t>(spot.number)];
    const QPixmap picture = spot.image.empty() ? QPixmap() : skin::LoadPicture(ToQString(spot.image));
    button->setPictures(QPixmap(), picture, picture);
    button->setParent(area);
    const QSizeF size = picture.isNull() ? QSizeF(0, 0) : picture.deviceIndependentSize();
    button->setGeometry(area->Map(QRectF(QPointF(spot.x, spot.y), size)));
    button->show();
  }
}

TSlotRef TfrmJoystick::Slot() const {
  if (sets_ == nullptr || !FPVirtual) return TSlotRef();
  return TSlotRef::InManager(*sets_, *FPVirtual);
}

void TfrmJoystick::RefreshCaptions() {
  for (QPushButton* pb : pickers_) {
    std::string caption;
    if (sets_ != nullptr) {
      auto guard = sets_->Lock();
      if (P_Virtual slot = guard.GetKey(pb->property("Tag").toInt())) caption = SlotCaption(*slot);
    }
    pb->setText(ShowText(caption));
    pb->setToolTip(ShowText(caption));
  }
}

void TfrmJoystick::SelectSlot(int slot) {
  FPVirtual = slot;
  const R_Virtual current = Slot().Read();
  const auto kind = current.rf_Len > 0 ? static_cast<TActionKind>(current.rf_List[0].rf_Kind) : TActionKind::akNone;
  menuItem("N2")->setChecked(kind == TActionKind::akMouseMove || kind == TActionKind::akMouseButton);
  menuItem("N1")->setChecked(kind == TActionKind::akKey);
  menuItem("N8")->setChecked(kind == TActionKind::akLoadScript);
  menuAutoClick_ = current.rf_AutoClick != 0;
  menuVibration_ = current.rf_FBB != 0;
  menuItem("N3")->setChecked(menuAutoClick_);
  menuItem("N4")->setChecked(menuVibration_);
}

void TfrmJoystick::OpenEditor(QDialog& editor) {
  if (editor.exec() == QDialog::Accepted) {
    Save();
    RefreshCaptions();
  }
}

void TfrmJoystick::N1Click() {
  if (!FPVirtual) return;
  auto editor = std::make_unique<TfrmKeySet>(this);
  editor->SetVirtualKey(Slot());
  OpenEditor(*editor);
}

void TfrmJoystick::N2Click() {
  if (!FPVirtual) return;
  auto editor = std::make_unique<TfrmMouseSet>(this);
  editor->SetVirtualKey(Slot());
  OpenEditor(*editor);
}

void TfrmJoystick::N8Click() {
  if (!FPVirtual) return;
  auto editor = std::make_unique<TfrmDir>(context_.programFolder / "script", this);
  editor->SetVirtualKey(Slot());
  OpenEditor(*editor);
}

void TfrmJoystick::N5Click() {
  if (!FPVirtual || sets_ == nullptr) return;
  FCopyVirtual = Slot().Read();
}

void TfrmJoystick::N6Click() {
  // A paste is neither saved nor shown until the next refresh.
  Slot().Edit([this](R_Virtual& slot) { std::memcpy(&slot, &FCopyVirtual, sizeof slot); });
}

void TfrmJoystick::N7Click() {
  if (sets_ == nullptr || !FPVirtual) return;
  {
    auto guard = sets_->Lock();
    guard.ClearKey(guard.GetKey(*FPVirtual));
  }
  RefreshCaptions();
}

void TfrmJoystick::N3Click() {
  const bool value = !menuAutoClick_;
  Slot().Edit([value](R_Virtual& slot) { slot.rf_AutoClick = value ? 1 : 0; });
  Save();
}

void TfrmJoystick::N4Click() {
  const bool value = !menuVibration_;
  Slot().Edit([value](R_Virtual& slot) { slot.rf_FBB = value ? 1 : 0; });
  Save();
}

void TfrmJoystick::Save() {
  if (sets_ == nullptr) return;
  const fs::path path = context_.lastScript ? context_.lastScript() : fs::path();
  if (path.empty()) return;
  // A failed save keeps the edit in memory; the engine reports why.
  (void)sets_->Lock().SaveToFile(path);
}

void TfrmJoystick::btnApplyClick() {
  if (sets_ != nullptr) sets_->Lock().ApplyChange();
  Save();
}

void TfrmJoystick::btnCommitClick() {
  btnApplyClick();
  accept();
}

void TfrmJoystick::btnCloseClick() { reject(); }

void TfrmJoystick::reject() {
  // Closing applies what was edited but saves nothing (Esc does the same).
  if (sets_ != nullptr) sets_->Lock().ApplyChange();
  skin::TSkinDialog::reject();
}

void TfrmJoystick::DisplayKeyStates(int index, bool state) {
  if (index < 1 || index >= kHotSpotCount) return;
  TBitmapStateButton* spot = FBtnList[static_cast<std::size_t>(index)];
  // In this order: a button that does not stay pressed ignores its look.
  if (state) {
    spot->setStaysPressed(true);
    spot->setChecked(true);
  } else {
    spot->setChecked(false);
    spot->setStaysPressed(false);
  }
}

void TfrmJoystick::receive(const TMessage& message) {
  if (!isVisible()) return;
  if (message.id == WM_CONTROL_DOWN) DisplayKeyStates(static_cast<int>(message.wParam), true);
  if (message.id == WM_CONTROL_UP) DisplayKeyStates(static_cast<int>(message.wParam % 1000), false);
}

TfrmJoystick* CurrentMappingPage() { return frmJoystick.data(); }

void ShowMappingPage(QWidget* owner, TMappingSets* sets, const TMappingContext& context) {
  if (!frmJoystick.isNull()) return;
  auto page = std::make_unique<TfrmJoystick>(sets, context, owner);
  frmJoystick = page.get();
  page->exec();
  page.reset();
  frmJoystick.clear();
}

}  // namespace kelvo
