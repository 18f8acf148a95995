/*
 * Lets the user choose which input drives each control of the virtual 360 controller, and keeps
 * the choice in kv360.ini. The constructor reads the file into choices_; BuildPage makes the
 * pickers, pictures and hot spots later, and from then on the pickers hold the current state. One
 * index runs through k360Controls, kPlaces, pickers_ and the mapping, so these must keep the same
 * order. Apply reads the pickers back and writes the file; commit does the same and then closes
 * the page if it is a window of its own.
 */
#include "x360/ui/x360_page.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <algorithm>
#include <cmath>
#include <utility>

#include "devices/model_folder.h"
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

// The page is one of those the function window hosts.
constexpr int kPageWidth = skin::kPageSize.width();
constexpr int kPickerWidth = 100;
constexpr int kPickerHeight = 22;
constexpr int kLabelWidth = 88;
constexpr int kLabelGap = 7;
constexpr int kRightColumn = 648;

struct TPickerPlace {
  const char* label;
  double x;
  double y;
};

// Label and top-left corner of each picker, in the order of k360Controls.
// The hat's right and left pickers keep their own labels; only the keys
// they are stored under are crosswise.
constexpr std::array<TPickerPlace, k360ControlCount> kPlaces{{
    {"Y", 648, 146},
    {"B", 648, 178},
    {"A", 648, 205},
    {"X", 648, 237.5},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "按键5"), 11, 99},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "按键6"), 648, 99},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "按键7"), 220, 401},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "按键8"), 448, 401},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "按键9"), 11, 443},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "按键10"), 648, 444.5},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "POV下"), 11, 244},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "POV右"), 11, 215.5},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "POV左"), 11, 187},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "POV上"), 11, 156},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左摇杆下"), 11, 379},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左摇杆右"), 11, 348},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左摇杆左"), 11, 319},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左摇杆上"), 11, 291},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左"), 11, 67},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右摇杆下"), 648, 379},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右摇杆右"), 648, 348},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右摇杆左"), 648, 319},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右摇杆上"), 648, 291},
    {QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右"), 648, 67},
}};

// Items 1..16: the two sticks' directions and the hat's eight directions.
constexpr std::array<const char*, 16> kAxisItems{
    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左摇杆上"), QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左摇杆下"),
    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左摇杆左"), QT_TRANSLATE_NOOP("kelvo::Tfrm360", "左摇杆右"),
    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右摇杆左"), QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右摇杆右"),
    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右摇杆上"), QT_TRANSLATE_NOOP("kelvo::Tfrm360", "右摇杆下"),
    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "Pov上"),    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "Pov斜右上"),
    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "Pov右"),    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "Pov斜右下"),
    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "Pov下"),    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "Pov斜左下"),
    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "Pov左"),    QT_TRANSLATE_NOOP("kelvo::Tfrm360", "Pov斜左上"),
};

using skin::ToQString;

// Places may lie on half pixels; lround takes halves away from zero, so the picker at y 237.5 sits
// at 238.
QRect PickerRect(const TPickerPlace& place) {
  return QRect(static_cast<int>(std::lround(place.x)), static_cast<int>(std::lround(place.y)), kPickerWidth,
               kPickerHeight);
}

}  // namespace

// Numbers 1 to 16 come from kAxisItems, the rest up to 48 are buttons counted from 1: 17 gives
// button 1 and 48 gives button 32. Zero and numbers outside the range give an empty text.
QString Input360ItemText(int index) {
  if (index >= 1 && index <= static_cast<int>(kAxisItems.size())) {
    return QCoreApplication::translate("kelvo::Tfrm360", kAxisItems[static_cast<std::size_t>(index - 1)]);
  }
  if (index > static_cast<int>(kAxisItems.size()) && index <= k360MaxInput) {
    return QCoreApplication::translate("kelvo::Tfrm360", "按键%1").arg(index - static_cast<int>(kAxisItems.size()));
  }
  return {};
}

namespace {

// Values the page cannot show read as item 0; they stay in the file until
// the user applies.
T360Mapping Shown(T360Mapping mapping) {
  // Works on a copy of the mapping, and what remains is a valid item index for every picker.
  for (int& value : mapping) {
    if (value < 0 || value >= k360ItemCount) value = 0;
  }
  return mapping;
}

}  // namespace

// choices_ is loaded through the member programFolder_, because the parameter has already been
// moved from. Reading it here lets Selection() answer before the page is built. reportFailure can
// be replaced by a caller; the default opens a message box and waits for the user.
Tfrm360::Tfrm360(fs::path programFolder, QWidget* parent)
    : TBuiltOnFirstShow(parent),
      programFolder_(std::move(programFolder)),
      choices_(Shown(Load360Mapping(Kv360Path(programFolder_)))) {
  setObjectName(QStringLiteral("Tfrm360"));
  setFixedSize(skin::kPageSize);
  reportFailure = [this](const QString& text) { QMessageBox::warning(window(), tr("提示"), text); };
}

// The order matters: LoadModel puts its pictures and hot spots into the areas that BuildControls
// makes, and ShowChoices needs the filled pickers.
void Tfrm360::BuildPage() {
  BuildControls();
  LoadModel();
  ShowChoices();
}

Tfrm360::~Tfrm360() = default;

void Tfrm360::BuildControls() {
  auto* left = new skin::TColumnCaption(QStringLiteral("LEFT"), 6, 16, this);
  left->setObjectName(QStringLiteral("imgLeft"));
  left->setGeometry(11, 22, 167, 40);
  auto* right = new skin::TColumnCaption(QStringLiteral("RIGHT"), 6, 16, this);
  right->setObjectName(QStringLiteral("imgRight"));
  // Mirrors the left caption: the same 11 pixels of margin, measured from the right edge.
  right->setGeometry(kPageWidth - 11 - 167, 22, 167, 40);

  Image3_ = new skin::TPictureArea(this);
  Image3_->setObjectName(QStringLiteral("Image3"));
  Image3_->setGeometry(236, 6, 299, 145);
  Image4_ = new skin::TPictureArea(this);
  Image4_->setObjectName(QStringLiteral("Image4"));
  Image4_->setGeometry(217, 150, 331, 247);

  QStringList items;
  // An item's position is the very number stored in the file, so the items must be added in number
  // order, with the empty one for "none" at 0.
  for (int i = 0; i < k360ItemCount; ++i) items << Input360ItemText(i);

  // The pickers' drop-down lists, in the colours of the mapping page's pickers.
  const QString pickerStyle = skin::ComboPickerStyleSheet();
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    const TPickerPlace& place = kPlaces[i];
    // A string_view need not end in a null character, so the length is passed along.
    const QString name =
        QString::fromLatin1(k360Controls[i].picker.data(), static_cast<qsizetype>(k360Controls[i].picker.size()));
    auto* pb = new QComboBox(this);
    pb->setObjectName(name);
    pb->setGeometry(PickerRect(place));
    pb->setStyleSheet(pickerStyle);
    pb->setView(new QListView(pb));
    pb->setMaxVisibleItems(16);
    pb->setFocusPolicy(Qt::NoFocus);
    pb->addItems(items);
    pb->setCurrentIndex(0);
    pickers_[i] = pb;

    // Labels face their picker from the picture's side: right of the left
    // column, left of the right column. Of the two pickers under the front
    // picture the left one has its label on its left and the right one on
    // its right, so that the two labels do not meet between them.
    const QRect box = pb->geometry();
    // A picker at x 11 ends before 111 and its label starts at 118. One at x 648 has its label
    // from 553 to 641, ending 7 pixels before it. The picker at 220 is the one under the front
    // picture that takes its label on the left; the one at 448 falls to the other case, with the
    // label at 555.
    const bool labelLeft = place.x >= kRightColumn || place.x == 220;
    const QRect geometry = labelLeft ? QRect(box.x() - kLabelGap - kLabelWidth, box.y(), kLabelWidth, kPickerHeight)
                                     : QRect(box.right() + 1 + kLabelGap, box.y(), kLabelWidth, kPickerHeight);
    auto* label = skin::MakeLabel(this, tr(place.label), geometry);
    label->setObjectName(QStringLiteral("lbl_") + name);
    label->setAlignment((labelLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  auto* btnCommit = skin::MakeTextButton(this, "btnCommit", tr("确定"), QRect(307, 455, 74, 25));
  auto* btnApply = skin::MakeTextButton(this, "btnApply", tr("应用"), QRect(380, 455, 74, 25));
  connect(btnCommit, &QAbstractButton::clicked, this, &Tfrm360::btnCommitClick);
  connect(btnApply, &QAbstractButton::clicked, this, [this] { btnApplyClick(); });
}

void Tfrm360::LoadModel() {
  // Without the model's front layout the areas stay empty and there are no
  // hot spots.
  const TModelLayout layout = Read360Layout(programFolder_);
  if (!layout.found) return;
  if (!layout.front.picture.empty()) Image4_->setPicture(skin::LoadPicture(ToQString(layout.front.picture)));
  const fs::path side = programFolder_ / "joy" / "360" / "360side.png";
  // With an error code, a path that cannot be examined counts as no picture instead of throwing.
  std::error_code error;
  if (fs::is_regular_file(side, error)) Image3_->setPicture(skin::LoadPicture(ToQString(side)));
  for (const THotSpot& spot : layout.front.hotSpots) {
    // Shown as on the mapping page, but only to point at the control: a
    // click does nothing here.
    auto* button = new TBitmapStateButton(Image4_);
    button->setObjectName(QStringLiteral("hotspot_") + QString::fromStdString(spot.section));
    // A spot without an image still gets its named button, but with no picture and a size of 0 by
    // 0 before mapping.
    const QPixmap picture = spot.image.empty() ? QPixmap() : skin::LoadPicture(ToQString(spot.image));
    button->setPictures(QPixmap(), picture, picture);
    const QSizeF size = picture.isNull() ? QSizeF(0, 0) : picture.deviceIndependentSize();
    button->setGeometry(Image4_->Map(QRectF(QPointF(spot.x, spot.y), size)));
    button->setFocusPolicy(Qt::NoFocus);
    button->show();
  }
}

// The indexes fit the lists because Shown() has already turned values beyond the last item into 0.
void Tfrm360::ShowChoices() {
  for (std::size_t i = 0; i < pickers_.size(); ++i) pickers_[i]->setCurrentIndex(choices_[i]);
}

// `control` is a position in k360Controls. The pickers must exist first; at() then throws for a
// number outside the table, including a negative one, which the cast makes very large.
QComboBox* Tfrm360::picker(int control) {
  EnsureBuilt();
  return pickers_.at(static_cast<std::size_t>(control));
}

// Matches the picker name exactly, not the key in the file: "pbPov_right" finds the picker whose
// value is stored under "Pov左". An unknown name gives null.
QComboBox* Tfrm360::picker(std::string_view name) {
  EnsureBuilt();
  for (std::size_t i = 0; i < k360Controls.size(); ++i) {
    if (k360Controls[i].picker == name) return pickers_[i];
  }
  return nullptr;
}

// Before the page is built the answer is what was loaded from the file. Afterwards each picker's
// index is the input number itself; a picker with nothing selected reports -1, which becomes 0.
T360Mapping Tfrm360::Selection() const {
  if (!built()) return choices_;
  T360Mapping mapping{};
  for (std::size_t i = 0; i < pickers_.size(); ++i) mapping[i] = std::max(0, pickers_[i]->currentIndex());
  return mapping;
}

// Saves the whole selection, not just what changed. The result tells btnCommitClick whether it may
// close; after a failure the pickers keep the user's choices, so applying again needs no new
// input.
bool Tfrm360::btnApplyClick() {
  const TResult saved = Save360Mapping(Kv360Path(programFolder_), Selection());
  if (saved.ok) return true;
  if (reportFailure) {
    reportFailure(tr("虚拟360设置没有保存，kv360.ini 没有改动。\n") + ShowFailureDetail(saved.message));
  }
  return false;
}

// A failed save leaves the page open. When the page is embedded in another window it is not
// closed, since close() would only hide it there.
void Tfrm360::btnCommitClick() {
  if (!btnApplyClick()) return;
  if (isWindow()) close();
}

}  // namespace kelvo
