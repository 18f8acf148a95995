/*
 * A two-column table, one row per action, that doubles as a key recorder. Clicking a row starts
 * recording, event() then diverts key presses to Record, and an accepted key, a cancel or a loss
 * of focus ends it through StopRecording. Edits change only keys_; inUse_ and states_ stay as Show
 * last took them, so a row can tell a key the system has judged from one just recorded. Refresh
 * redraws the key column from these fields.
 */
#include "app/ui/hotkey_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "editor/ui/qt_virtual_key.h"
#include "skin/colors.h"
#include "skin/skin_style.h"

namespace kelvo {

namespace {

// Other Qt modifiers, such as the keypad flag, are dropped, so they count as no modifier in the
// Esc and Backspace tests of Record.
std::uint8_t ModifiersOf(Qt::KeyboardModifiers m) {
  std::uint8_t bits = 0;
  if (m.testFlag(Qt::ControlModifier)) bits |= kHotKeyCtrl;
  if (m.testFlag(Qt::AltModifier)) bits |= kHotKeyAlt;
  if (m.testFlag(Qt::ShiftModifier)) bits |= kHotKeyShift;
  if (m.testFlag(Qt::MetaModifier)) bits |= kHotKeyWin;
  return bits;
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

}  // namespace

THotKeyGrid::THotKeyGrid(QLabel* note, QWidget* parent)
    : QTableWidget(static_cast<int>(kHotKeyActions.size()), 2, parent), note_(note) {
  setObjectName(QStringLiteral("StringGrid1"));
  skin::ApplyStyle(this, QStringLiteral("gridstyle"));
  setHorizontalHeaderLabels({tr("功能说明"), tr("热键")});
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(21);
  horizontalHeader()->setStretchLastSection(true);
  setShowGrid(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (const THotKeyAction action : kHotKeyActions) {
    // The enum value is the row number, so a clicked row can index keys_ directly. Both cells must
    // exist before Refresh, which uses the item of column 1 without a null check.
    const int row = static_cast<int>(action);
    setItem(row, 0, new QTableWidgetItem(HotKeyActionName(action)));
    setItem(row, 1, new QTableWidgetItem());
  }
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { StartRecording(row); });
  Refresh();
}

void THotKeyGrid::Show(const THotKeyBridge::TKeys& keys, const THotKeyBridge* bridge) {
  // Ends a recording first, while the old fields still stand; its listeners get
  // recordingChanged(false) before the new keys are shown.
  StopRecording();
  keys_ = keys;
  inUse_ = {};
  states_ = {};
  unavailable_.clear();
  if (bridge != nullptr) {
    unavailable_ = bridge->Unavailable();
    for (const THotKeyAction action : kHotKeyActions) {
      // Without a bridge inUse_ stays empty, so no row shows a problem.
      inUse_[static_cast<std::size_t>(action)] = keys[static_cast<std::size_t>(action)];
      states_[static_cast<std::size_t>(action)] = bridge->State(action);
    }
  }
  // Where the desktop has no global hot keys there is nothing to record.
  setEnabled(unavailable_.isEmpty());
  // Kept in unavailable_ as well, because recording overwrites the note and StopRecording puts
  // this text back.
  note_->setText(unavailable_);
  Refresh();
}

void THotKeyGrid::Refresh() {
  for (const THotKeyAction action : kHotKeyActions) {
    const auto i = static_cast<std::size_t>(action);
    QTableWidgetItem* cell = item(static_cast<int>(i), 1);
    QString text;
    QString problem;
    if (recording_ == static_cast<int>(i)) {
      text = tr("请按下热键…");
    } else {
      // For example, a row whose key was Taken loses the warning once another key is recorded, as
      // keys_ and inUse_ then differ; recording the old key again brings it back.
      text = keys_[i].empty() ? tr("无") : QString::fromStdString(HotKeyText(keys_[i]));
      // How the system took it, while the line shows the key in use.
      if (!keys_[i].empty() && keys_[i] == inUse_[i]) {
        if (states_[i] == THotKeyBridge::TState::Taken) problem = tr("已被占用");
        if (states_[i] == THotKeyBridge::TState::UnknownKey || states_[i] == THotKeyBridge::TState::Failed) {
          problem = tr("无法设置");
        }
      }
    }
    cell->setText(problem.isEmpty() ? text : tr("%1（%2）").arg(text, problem));
    cell->setForeground(problem.isEmpty() ? QBrush() : QBrush(skin::colors::kWarning));
    cell->setToolTip(problem.isEmpty() ? QString() : tr("另一个程序已经用了这个热键，请换一个。"));
  }
}

void THotKeyGrid::StartRecording(int row) {
  if (!isEnabled() || row < 0 || row >= rowCount()) return;
  // Clicking row 2 while row 0 records just moves the recording: listeners get one true, and later
  // one false.
  const bool was = recording_ >= 0;
  recording_ = row;
  selectRow(row);
  setFocus(Qt::MouseFocusReason);
  note_->setText(tr("按下新的热键；Esc 取消，Backspace 清除。"));
  Refresh();
  if (!was) emit recordingChanged(true);
}

void THotKeyGrid::StopRecording() {
  // Makes repeated calls harmless: when a recording has already ended, a later loss of focus emits
  // nothing. recording_ is -1 when idle.
  if (recording_ < 0) return;
  recording_ = -1;
  note_->setText(unavailable_);
  Refresh();
  emit recordingChanged(false);
}

bool THotKeyGrid::event(QEvent* event) {
  if (recording_ >= 0 && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    // Every key goes to the recording: none reaches a shortcut, the
    // dialog's Esc and Enter, or the focus chain's Tab.
    event->accept();
    // One press can arrive first as ShortcutOverride and then as KeyPress; recording only the
    // second keeps it from being handled twice.
    if (event->type() == QEvent::KeyPress) Record(*static_cast<QKeyEvent*>(event));
    return true;
  }
  return QTableWidget::event(event);
}

void THotKeyGrid::focusOutEvent(QFocusEvent* event) {
  StopRecording();
  QTableWidget::focusOutEvent(event);
}

// Returns true only when the row's key was set or cleared. A refused key leaves keys_ unchanged
// and the recording open for another try, while a plain Esc ends it.
bool THotKeyGrid::Record(const QKeyEvent& key) {
  // Copied because StopRecording resets recording_.
  const int row = recording_;
  const std::uint8_t modifiers = ModifiersOf(key.modifiers());
  if (IsModifierKey(key.key())) {
    // Held so far: shown until the key that completes them.
    QTableWidgetItem* cell = item(row, 1);
    // The letter A stands in for the missing key: its text is built with the held modifiers, then
    // the last character is cut off, leaving the modifiers and their separator.
    const std::string held = HotKeyText({'A', modifiers});
    cell->setText(QString::fromStdString(held.substr(0, held.size() - 1)) + QStringLiteral("…"));
    return false;
  }
  if (modifiers == 0 && key.key() == Qt::Key_Escape) {
    StopRecording();
    return false;
  }
  if (modifiers == 0 && (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)) {
    // Stored before StopRecording, whose Refresh draws the new value; the same order holds for a
    // recorded key below.
    keys_[static_cast<std::size_t>(row)] = {};
    StopRecording();
    return true;
  }
  const THotKey pressed{static_cast<std::uint8_t>(VirtualKeyOf(key)), modifiers};
  if (!HotKeyAllowed(pressed)) {
    note_->setText(tr("热键要同时按下 Ctrl、Alt 或 Win 键（F1–F24、Pause、Scroll Lock、Print 可以单独使用）。"));
    return false;
  }
  for (const THotKeyAction other : kHotKeyActions) {
    // The row itself is skipped, so pressing its present key again is accepted; the same key on
    // two actions is not.
    if (static_cast<int>(other) != row && keys_[static_cast<std::size_t>(other)] == pressed) {
      note_->setText(
          tr("%1 已是“%2”的热键。").arg(QString::fromStdString(HotKeyText(pressed)), HotKeyActionName(other)));
      return false;
    }
  }
  keys_[static_cast<std::size_t>(row)] = pressed;
  StopRecording();
  return true;
}

}  // namespace kelvo
