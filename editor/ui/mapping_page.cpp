#include "editor/ui/mapping_page.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <cstring>

#include "editor/slot_caption.h"
#include "editor/ui/key_set_dialog.h"
#include "editor/ui/mapping_page_layout.h"
#include "editor/ui/mouse_set_dialog.h"
#include "editor/ui/script_picker_dialog.h"
#include "engine/joy_manager.h"
#include "engine/slot_table.h"
#include "skin/bitmap_state_button.h"
#include "skin/failure_box.h"
#include "skin/path_text.h"
#include "skin/picture_area.h"
#include "skin/skin_pictures.h"
#include "translations/core_texts.h"

namespace kelvo {

namespace fs = std::filesystem;
using skin::TBitmapStateButton;

namespace {

constexpr int kWidth = 760;
// Tall enough for the buttons below the pictures, with no empty band under
// them.
constexpr int kHeight = 522;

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
      // A hot spot stands for input state i, which drives slot i - 1; state
      // 0 drives none.
      if (i == 0) return;
      SelectSlot(i - 1);
      pm1_->popup(QCursor::pos());
    });
    FBtnList[static_cast<std::size_t>(i)] = spot;
  }
  if (context_.followMessages) following_ = context_.followMessages(*this);
}

TfrmJoystick::~TfrmJoystick() = default;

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
  ShowScriptName();
  TakeSavedCopy();
}

void TfrmJoystick::LoadModelLayout(const std::string& model) {
  const TModelLayout layout = ReadMappingLayout(context_.programFolder, model);
  for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i]->setText(ShowText(kPickers[i].label));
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
    // What the pad prints on the control goes beside the picker's label:
    // "1号按键" is the button the user knows as A.
    const QString name = QString::fromStdString(spot.name).trimmed();
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
      if (kPickers[i].slot != spot.number - 1) continue;
      labels_[i]->setText(name.isEmpty()
                              ? ShowText(kPickers[i].label)
                              : ShowText(kPickers[i].label) + QStringLiteral(" (") + name + QLatin1Char(')'));
      button->setToolTip(labels_[i]->text());
    }
  }
}

TSlotRef TfrmJoystick::Slot() const {
  if (sets_ == nullptr || !FPVirtual || *FPVirtual < 0 || *FPVirtual >= kSlotCount) return TSlotRef();
  return TSlotRef::InManager(*sets_, *FPVirtual);
}

fs::path TfrmJoystick::ScriptPath() const { return context_.lastScript ? context_.lastScript() : fs::path(); }

void TfrmJoystick::ShowScriptName() {
  const fs::path script = ScriptPath();
  const QString text = script.empty() ? tr(kNoScriptInUseText) : tr("脚本：%1").arg(ToQString(script.stem()));
  lblScript_->setText(text);
  lblScript_->setToolTip(script.empty() ? QString() : ToQString(script));
  setWindowTitle(script.empty() ? tr("模拟键鼠") : tr("模拟键鼠") + QStringLiteral(" - ") + ToQString(script.stem()));
}

void TfrmJoystick::RefreshCaptions() {
  const TCaptionTranslate translate = [](std::string_view text) { return ShowText(text).toStdString(); };
  for (QPushButton* pb : pickers_) {
    R_Virtual slot{};
    if (sets_ != nullptr) {
      auto guard = sets_->Lock();
      if (P_Virtual current = guard.GetKey(pb->property("Tag").toInt())) slot = *current;
    }
    pb->setText(QString::fromStdString(SlotCaption(slot, translate)));
    pb->setToolTip(QString::fromStdString(SlotDescription(slot, translate)));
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

void TfrmJoystick::ForgetPointer() {
  // The window system hands the pointer back without a move: Qt may have
  // dropped the hover state already without repainting, or not at all. Each
  // picker and hot spot is drawn again as it is, unlit unless the pointer is
  // really over it.
  const QPoint pointer = QCursor::pos();
  auto forget = [pointer](QWidget* w) {
    if (w->rect().contains(w->mapFromGlobal(pointer))) return;
    if (w->testAttribute(Qt::WA_UnderMouse)) {
      w->setAttribute(Qt::WA_UnderMouse, false);
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(w, &leave);
    }
    w->update();
  };
  for (QPushButton* pb : pickers_) forget(pb);
  for (TBitmapStateButton* spot : FBtnList) forget(spot);
}

void TfrmJoystick::OpenEditor(QDialog& editor) {
  const bool accepted = editor.exec() == QDialog::Accepted;
  // What an editor wrote before it was cancelled (an Apply, a mouse choice)
  // is in the slot: the picker shows it, and the question at closing offers
  // to save it.
  RefreshCaptions();
  if (accepted) Save();
}

void TfrmJoystick::N1Click() {
  if (!Slot()) return;
  auto editor = std::make_unique<TfrmKeySet>(this);
  editor->SetVirtualKey(Slot());
  OpenEditor(*editor);
}

void TfrmJoystick::N2Click() {
  if (!Slot()) return;
  auto editor = std::make_unique<TfrmMouseSet>(this);
  const TSlotSource source = SlotInfo(*FPVirtual).source;
  editor->SetVirtualKey(Slot(), source != TSlotSource::Hat && source != TSlotSource::Button);
  OpenEditor(*editor);
}

void TfrmJoystick::N8Click() {
  if (!Slot()) return;
  auto editor = std::make_unique<TfrmDir>(context_.programFolder / "script", this);
  editor->SetVirtualKey(Slot());
  OpenEditor(*editor);
}

void TfrmJoystick::N5Click() {
  if (!Slot()) return;
  FCopyVirtual = Slot().Read();
}

void TfrmJoystick::N6Click() {
  // A paste is not saved (Apply, OK or the question at closing does), but
  // the picker shows at once what the slot now does.
  Slot().Edit([this](R_Virtual& slot) { std::memcpy(&slot, &FCopyVirtual, sizeof slot); });
  RefreshCaptions();
}

void TfrmJoystick::N7Click() {
  if (!Slot()) return;
  {
    auto guard = sets_->Lock();
    guard.ClearKey(guard.GetKey(*FPVirtual));
  }
  RefreshCaptions();
}

void TfrmJoystick::N3Click() {
  if (!Slot()) return;
  const bool value = !menuAutoClick_;
  Slot().Edit([value](R_Virtual& slot) { slot.rf_AutoClick = value ? 1 : 0; });
  RefreshCaptions();
  Save();
}

void TfrmJoystick::N4Click() {
  if (!Slot()) return;
  const bool value = !menuVibration_;
  Slot().Edit([value](R_Virtual& slot) { slot.rf_FBB = value ? 1 : 0; });
  Save();
}

void TfrmJoystick::TakeSavedCopy() {
  if (sets_ == nullptr) return;
  if (!saved_) saved_ = std::make_unique<R_Record>();
  *saved_ = sets_->Lock().EditingSet();
}

bool TfrmJoystick::HasUnsavedChanges() const {
  if (sets_ == nullptr || !saved_) return false;
  auto guard = sets_->Lock();
  return std::memcmp(&guard.EditingSet(), saved_.get(), sizeof(R_Record)) != 0;
}

bool TfrmJoystick::Save() {
  if (sets_ == nullptr) return true;
  const fs::path path = ScriptPath();
  if (path.empty()) return true;
  const TScriptResult saved = sets_->Lock().SaveToFile(path);
  if (!saved) {
    // The edit stays in the editing set; the page stays open for another try.
    skin::ShowFailureBox(*this, QStringLiteral("saveFailedBox"), tr(kMappingSaveFailedText), ShowText(saved.message));
    return false;
  }
  TakeSavedCopy();
  return true;
}

void TfrmJoystick::btnApplyClick() {
  if (sets_ != nullptr) sets_->Lock().ApplyChange();
  Save();
}

void TfrmJoystick::btnCommitClick() {
  if (sets_ != nullptr) sets_->Lock().ApplyChange();
  if (Save()) accept();
}

void TfrmJoystick::btnCloseClick() { reject(); }

void TfrmJoystick::reject() {
  // Closing applies what was edited (Esc does the same); a change the script
  // file does not hold is saved or dropped as the user says, never lost
  // without a word. Without a script in use there is nothing to ask.
  if (HasUnsavedChanges() && !ScriptPath().empty()) {
    QMessageBox ask(QMessageBox::Question, windowTitle(), tr("映射已修改，要保存到脚本吗？"), QMessageBox::NoButton,
                    this);
    ask.setObjectName(QStringLiteral("closeQuestion"));
    QPushButton* save = ask.addButton(tr("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = ask.addButton(tr("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = ask.addButton(tr("取消"), QMessageBox::RejectRole);
    ask.setDefaultButton(save);
    ask.setEscapeButton(cancel);
    ask.exec();
    if (ask.clickedButton() == save) {
      sets_->Lock().ApplyChange();
      if (!Save()) return;
    } else if (ask.clickedButton() == discard) {
      // Back to what the file holds.
      auto guard = sets_->Lock();
      for (int i = 0; i < kSlotCount; ++i) *guard.GetKey(i) = saved_->slot(i);
    } else {
      return;
    }
  }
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
  switch (message.id) {
    case WM_CONTROL_DOWN:
      DisplayKeyStates(static_cast<int>(message.wParam), true);
      break;
    case WM_CONTROL_UP:
      DisplayKeyStates(static_cast<int>(message.wParam % 1000), false);
      break;
    case WM_SCRIPT_SWITCHED:
    case WM_LOAD_SCRIPT:
    case WM_NEW_SCRIPT:
      // Another script's mappings are in the editing set now (the pad
      // switched, a game started): the page shows and edits those.
      RefreshCaptions();
      ShowScriptName();
      TakeSavedCopy();
      break;
    default:
      break;
  }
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
