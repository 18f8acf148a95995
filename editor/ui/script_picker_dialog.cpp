#include "editor/ui/script_picker_dialog.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <memory>

#include "skin/colors.h"
#include "skin/path_text.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"

namespace kelvo {

namespace {

constexpr int kWidth = 146;
constexpr int kHeight = 194;
constexpr int kIndent = 10;  // per folder level

// Per row: its folder depth, and the script's index (-1 for a folder).
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kScriptRole = Qt::UserRole + 2;

using skin::ToQString;

// Rows indented by their depth, as in a tree, in a list that stays flat for
// picking with one click.
class TIndentDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem shifted(option);
    shifted.rect.adjust(index.data(kDepthRole).toInt() * kIndent, 0, 0, 0);
    QStyledItemDelegate::paint(painter, shifted, index);
  }
};

// A row's small mark: filled shapes, no outline, on a clear 12x12 ground
// that lets the row's own background show through.
template <typename Paint>
QIcon SmallIcon(Paint paint) {
  QPixmap picture(12, 12);
  picture.fill(Qt::transparent);
  {  // the painter lets go of the picture before the icon takes it
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paint(painter);
  }
  return QIcon(picture);
}

QIcon FolderIcon() {
  return SmallIcon([](QPainter& painter) {
    painter.setBrush(skin::colors::kMuted);
    painter.drawRoundedRect(QRectF(1, 2, 5, 3), 1, 1);     // the tab
    painter.drawRoundedRect(QRectF(1, 3.5, 10, 7), 1, 1);  // the body
  });
}

QIcon InUseIcon() {
  return SmallIcon([](QPainter& painter) {
    painter.setBrush(skin::colors::kAccent);
    painter.drawEllipse(QRectF(2, 2, 8, 8));
  });
}

}  // namespace

TfrmDir::TfrmDir(std::filesystem::path scriptFolder, QWidget* parent)
    : skin::TSkinDialog(parent, 9), picker_(std::move(scriptFolder)) {
  setObjectName(QStringLiteral("TfrmDir"));
  setWindowTitle(tr("脚本加载"));
  setFixedSize(kWidth, kHeight);
  auto* title = skin::MakeLabel(this, tr("选择脚本"), QRect(8, 1, 110, 18));
  title->setAttribute(Qt::WA_TransparentForMouseEvents);

  TreeView1_ = new QListWidget(this);
  TreeView1_->setObjectName(QStringLiteral("TreeView1"));
  TreeView1_->setGeometry(1, 20, 144, 174 - 4);
  TreeView1_->setFrameShape(QFrame::NoFrame);
  TreeView1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TreeView1_->setStyleSheet(
      skin::Sheet(u"QListWidget { background: $field; color: $text; border: none; outline: none; }"
                  "QListWidget::item { padding: 3px 6px; }"
                  "QListWidget::item:hover { background: $choiceHover; }"
                  "QListWidget::item:selected { background: $accent; color: $onAccent; }"));
  TreeView1_->viewport()->installEventFilter(this);
  TreeView1_->setItemDelegate(new TIndentDelegate(TreeView1_));
  TreeView1_->setIconSize(QSize(12, 12));

  auto* close = skin::MakeCloseButton(this, "BitmapStateButton1", QRect(129, 5, 11, 11));
  connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TfrmDir::SetVirtualKey(TSlotRef slot) {
  FVirtual = std::move(slot);
  selected_.clear();
  if (FVirtual) {
    const R_Virtual current = FVirtual.Read();
    picker_.Fill(&current);
  } else {
    picker_.Fill(nullptr);
  }
  TreeView1_->setUpdatesEnabled(false);
  TreeView1_->clear();
  QFont folderFont = TreeView1_->font();
  folderFont.setBold(true);
  for (const TPickerRow& row : picker_.Rows()) {
    auto* item = new QListWidgetItem(QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size())));
    item->setData(kDepthRole, row.depth);
    item->setData(kScriptRole, row.script);
    if (row.isFolder) {
      // A heading: shown, never picked or selected.
      item->setFlags(Qt::ItemIsEnabled);
      item->setFont(folderFont);
      item->setIcon(FolderIcon());
      item->setForeground(skin::colors::kMuted);
    } else {
      item->setToolTip(ToQString(picker_.Entries()[static_cast<std::size_t>(row.script)].path));
    }
    TreeView1_->addItem(item);
  }
  if (const auto script = picker_.Preselected()) {
    TreeView1_->setFocus();
    TreeView1_->setCurrentRow(RowOf(*script));
  }
  TreeView1_->setUpdatesEnabled(true);
}

int TfrmDir::RowOf(int script) const {
  for (int row = 0; row < TreeView1_->count(); ++row) {
    if (TreeView1_->item(row)->data(kScriptRole).toInt() == script) return row;
  }
  return -1;
}

void TfrmDir::SetCurrentScript(const std::filesystem::path& script) {
  const auto& entries = picker_.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (script.empty() || entries[i].path != script) continue;
    QListWidgetItem* item = TreeView1_->item(RowOf(static_cast<int>(i)));
    if (item == nullptr) return;
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
    item->setIcon(InUseIcon());
    item->setToolTip(item->toolTip() + QLatin1Char('\n') + tr("正在使用"));
    // Opened to choose another script, the list starts at the one in use.
    if (!FVirtual) {
      TreeView1_->setCurrentItem(item);
      TreeView1_->scrollToItem(item);
    }
    return;
  }
}

void TfrmDir::Pick(int row) {
  const QListWidgetItem* item = TreeView1_->item(row);
  if (item == nullptr) return;
  const int script = item->data(kScriptRole).toInt();
  if (script < 0) return;  // a folder's heading
  if (FVirtual) {
    // A path that cannot be stored (too long for the action) writes nothing
    // and keeps the picker open for another choice.
    bool stored = false;
    FVirtual.Edit([this, script, &stored](R_Virtual& slot) { stored = picker_.PickInto(script, slot); });
    if (!stored) return;
  } else {
    const auto path = picker_.PickPath(script);
    if (!path) return;
    selected_ = *path;
  }
  accept();
}

bool TfrmDir::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TreeView1_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only the left button picks; the others do nothing at all.
    if (mouse->button() != Qt::LeftButton) return true;
    if (QListWidgetItem* item = TreeView1_->itemAt(mouse->position().toPoint())) {
      Pick(TreeView1_->row(item));
      return true;
    }
    return false;
  }
  return skin::TSkinDialog::eventFilter(watched, event);
}

std::optional<std::filesystem::path> RunScriptPicker(QWidget* owner, const std::filesystem::path& scriptFolder,
                                                     const std::filesystem::path& current) {
  auto picker = std::make_unique<TfrmDir>(scriptFolder, owner);
  picker->SetVirtualKey(TSlotRef());
  picker->SetCurrentScript(current);
  if (picker->exec() != QDialog::Accepted || picker->FSelected().empty()) return std::nullopt;
  return picker->FSelected();
}

}  // namespace kelvo
