#include "editor/ui/script_picker_dialog.h"

#include <QListWidget>
#include <QMouseEvent>
#include <memory>

#include "skin/path_text.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"

namespace kelvo {

namespace {

constexpr int kWidth = 146;
constexpr int kHeight = 194;

using skin::ToQString;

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
  for (const TScriptEntry& entry : picker_.Entries()) {
    auto* item = new QListWidgetItem(QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size())));
    item->setToolTip(ToQString(entry.path));
    TreeView1_->addItem(item);
  }
  if (const auto row = picker_.Preselected()) {
    TreeView1_->setFocus();
    TreeView1_->setCurrentRow(*row);
  }
  TreeView1_->setUpdatesEnabled(true);
}

void TfrmDir::Pick(int row) {
  if (row < 0 || row >= static_cast<int>(picker_.Entries().size())) return;
  if (FVirtual) {
    // A path that cannot be stored (too long for the action) writes nothing
    // and keeps the picker open for another choice.
    bool stored = false;
    FVirtual.Edit([this, row, &stored](R_Virtual& slot) { stored = picker_.PickInto(row, slot); });
    if (!stored) return;
  } else {
    const auto path = picker_.PickPath(row);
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

std::optional<std::filesystem::path> RunScriptPicker(QWidget* owner, const std::filesystem::path& scriptFolder) {
  auto picker = std::make_unique<TfrmDir>(scriptFolder, owner);
  picker->SetVirtualKey(TSlotRef());
  if (picker->exec() != QDialog::Accepted || picker->FSelected().empty()) return std::nullopt;
  return picker->FSelected();
}

}  // namespace kelvo
