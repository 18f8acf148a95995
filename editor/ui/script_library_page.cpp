#include "editor/ui/script_library_page.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <cmath>
#include <set>
#include <system_error>
#include <utility>

#include "editor/script_folder.h"
#include "editor/ui/folder_watch.h"
#include "editor/ui/thumb_bar_widget.h"
#include "engine/joy_manager.h"
#include "engine/mouse_scale.h"
#include "skin/bitmap_state_button.h"
#include "skin/path_text.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"

namespace kelvo {

namespace fs = std::filesystem;
using skin::TBitmapStateButton;

namespace {

// The page is one of those the function window hosts.
constexpr int kPageWidth = skin::kPageSize.width();
constexpr int kPageHeight = skin::kPageSize.height();
constexpr int kPanelWidth = 217;
constexpr int kHeaderHeight = 50;
constexpr int kTreeHeight = 325;
constexpr int kSliderAreaHeight = 119;

// The entry an item stands for (owned by the model, which outlives the items).
constexpr int kEntryRole = Qt::UserRole + 1;

using skin::ToQString;

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// A small round mark before a script's name: filled for the script in use,
// a ring for the default script, both for a default script in use.
QIcon MarkIcon(bool used, bool isDefault) {
  if (!used && !isDefault) return {};
  QPixmap picture(12, 12);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(skin::colors::kLibrarySelected, isDefault ? 2 : 0));
  painter.setBrush(used ? QBrush(skin::colors::kLibrarySelected) : Qt::NoBrush);
  if (used && isDefault) painter.setBrush(skin::colors::kLibraryText);
  painter.drawEllipse(QRectF(2, 2, 8, 8));
  return QIcon(picture);
}

TLibraryEntry* EntryOf(const QTreeWidgetItem* item) {
  if (item == nullptr) return nullptr;
  return reinterpret_cast<TLibraryEntry*>(item->data(0, kEntryRole).value<quintptr>());
}

template <class Visit>
void ForEachItem(QTreeWidgetItem* item, const Visit& visit) {
  visit(item);
  for (int i = 0; i < item->childCount(); ++i) ForEachItem(item->child(i), visit);
}

template <class Visit>
void ForEachItem(const QTreeWidget& tree, const Visit& visit) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i) ForEachItem(tree.topLevelItem(i), visit);
}

// The slider's value as the whole number the manager keeps (0 to 100).
std::uint16_t WholeValue(const TvgProgressThumbBar& slider) {
  return static_cast<std::uint16_t>(std::trunc(std::max(0.0f, slider.Value())));
}

// The panel's light blue, with dark text that stays readable on it.
const char16_t* const kPanelStyle =
    u"#panel { background: $libraryPanel; }"
    "#panel QLabel { color: $libraryText; background: transparent; }"
    "QTreeWidget { background: $libraryTree; color: $libraryText; border: none; outline: 0; }"
    "QTreeWidget::item { padding: 1px 2px; border: none; }"
    "QTreeWidget::item:hover { background: $libraryHover; }"
    "QTreeWidget::item:selected { background: $librarySelected; color: $librarySelectedText; }"
    "QTreeWidget::branch:selected { background: $librarySelected; }"
    "QTreeWidget::branch:hover { background: $libraryHover; }"
    "QScrollBar:vertical { background: $libraryTree; width: 9px; margin: 0; border: none; }"
    "QScrollBar:horizontal { background: $libraryTree; height: 9px; margin: 0; border: none; }"
    "QScrollBar::handle { background: $libraryHandle; border-radius: 4px; margin: 1px; }"
    "QScrollBar::handle:hover { background: $libraryHandleHover; }"
    "QScrollBar::handle:vertical { min-height: 24px; }"
    "QScrollBar::handle:horizontal { min-width: 24px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }";

}  // namespace

TfrmVirtualInput::TfrmVirtualInput(TLibraryPageServices services, QWidget* parent)
    : TBuiltOnFirstShow(parent), services_(std::move(services)), library_(services_.scriptFolder) {
  setObjectName(QStringLiteral("frmVirtualInput"));
  setFixedSize(skin::kPageSize);
  setAutoFillBackground(true);
  // The names are checked while the dialog is open: a refused one is said
  // there and stays in the box to be put right.
  askScriptName = [this]() -> std::optional<QString> {
    return AskName(tr("新建"), tr("名称"), {},
                   [this](const QString& name) { return NameProblemText(library_.CheckScriptName(Utf8(name))); });
  };
  askFolderName = [this]() -> std::optional<QString> {
    return AskName(tr("新增文件夹"), tr("文件夹名："), {},
                   [this](const QString& name) { return NameProblemText(library_.CheckFolderName(Utf8(name))); });
  };
  askNewName = [this](const TLibraryEntry& entry) -> std::optional<QString> {
    const std::filesystem::path path = entry.path;
    return AskName(tr("重命名"), tr("名称"), QString::fromStdString(entry.text), [this, path](const QString& name) {
      const TLibraryEntry* now = library_.Find(path);
      return now != nullptr ? NameProblemText(library_.CheckRename(*now, Utf8(name))) : QString();
    });
  };
  confirm = [this](const QString& question) {
    QMessageBox box(QMessageBox::Question, tr("删除"), question, QMessageBox::NoButton, window());
    box.setObjectName(QStringLiteral("confirmDeleteBox"));
    QPushButton* yes = box.addButton(tr("删除"), QMessageBox::DestructiveRole);
    QPushButton* no = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.exec();
    return box.clickedButton() == yes;
  };
  reportFailure = [this](const QString& text) { QMessageBox::warning(window(), QStringLiteral("Kelvo"), text); };
  // The folder is read now: the main window and the games ask the library
  // before its page is ever shown.
  library_.Fill();
}

TfrmVirtualInput::~TfrmVirtualInput() = default;

void TfrmVirtualInput::BuildControls() {
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("panel"));
  panel_->setGeometry(0, 0, kPanelWidth, kPageHeight);
  panel_->setAttribute(Qt::WA_StyledBackground);
  panel_->setStyleSheet(skin::Sheet(kPanelStyle));

  QFont labelFont = skin::HouseFont(14);
  labelFont.setBold(true);

  Label1_ = new QLabel(tr("脚本设置"), panel_);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setFont(labelFont);
  Label1_->setGeometry(10, 0, 150, kHeaderHeight);
  Label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  btnAddScript_ = new TBitmapStateButton(panel_);
  btnAddScript_->setObjectName(QStringLiteral("btnAddScript"));
  btnAddScript_->setSkin(QStringLiteral("lib_add"));
  btnAddScript_->setGeometry(164, 8, 19, 18);
  btnAddScript_->setToolTip(tr("增加脚本"));
  connect(btnAddScript_, &QAbstractButton::clicked, this, &TfrmVirtualInput::N6Click);

  BitmapStateButton1_ = new TBitmapStateButton(panel_);
  BitmapStateButton1_->setObjectName(QStringLiteral("BitmapStateButton1"));
  BitmapStateButton1_->setSkin(QStringLiteral("lib_delete"));
  BitmapStateButton1_->setGeometry(187, 8, 19, 18);
  BitmapStateButton1_->setToolTip(tr("删除脚本"));
  connect(BitmapStateButton1_, &QAbstractButton::clicked, this, &TfrmVirtualInput::N4Click);

  TreeView1_ = new QTreeWidget(panel_);
  TreeView1_->setObjectName(QStringLiteral("TreeView1"));
  TreeView1_->setGeometry(0, kHeaderHeight, kPanelWidth, kTreeHeight);
  TreeView1_->setHeaderHidden(true);
  TreeView1_->setColumnCount(1);
  TreeView1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Folders open and close on a left-button release (below), not by Qt's
  // own double click or arrow, which would toggle them twice.
  TreeView1_->setItemsExpandable(false);
  TreeView1_->setExpandsOnDoubleClick(false);
  TreeView1_->setIndentation(14);
  TreeView1_->setFrameShape(QFrame::NoFrame);
  TreeView1_->setAttribute(Qt::WA_MacShowFocusRect, false);
  TreeView1_->setContextMenuPolicy(Qt::PreventContextMenu);
  // Rows span the whole width, so a selected or hovered row reads as one
  // band; a name too long for the panel ends in an ellipsis and the tooltip
  // holds the full path.
  TreeView1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TreeView1_->header()->setStretchLastSection(true);
  TreeView1_->setTextElideMode(Qt::ElideRight);
  TreeView1_->setMouseTracking(true);
  TreeView1_->viewport()->installEventFilter(this);
  TreeView1_->installEventFilter(this);  // its keys: F2, Ctrl+C, Ctrl+V
  connect(TreeView1_, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { openFolders_.insert(PathOf(item)); });
  connect(TreeView1_, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { openFolders_.erase(PathOf(item)); });

  auto* sliders = new QWidget(panel_);
  sliders->setObjectName(QStringLiteral("sliderArea"));
  sliders->setGeometry(0, kHeaderHeight + kTreeHeight, kPanelWidth, kSliderAreaHeight);
  auto* Label2 = new QLabel(tr("反应灵敏度"), sliders);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(labelFont);
  Label2->setGeometry(0, 0, kPanelWidth, 26);
  Label2->setAlignment(Qt::AlignCenter);
  ptbJoySleep_ = new TvgProgressThumbBar(sliders);
  ptbJoySleep_->setObjectName(QStringLiteral("ptbJoySleep"));
  ptbJoySleep_->setGeometry(28, 30, 170, 10);
  auto* Label3 = new QLabel(tr("鼠标灵敏度"), sliders);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setFont(labelFont);
  Label3->setGeometry(48, 50, 140, 26);
  ptbMouse_ = new TvgProgressThumbBar(sliders);
  ptbMouse_->setObjectName(QStringLiteral("ptbMouse"));
  ptbMouse_->setGeometry(28, 80, 170, 10);
  // Nothing below the shortest interval the program polls at (a 0 would
  // poll back to back), and no mouse distance 0 (it would mean the neutral
  // 50 again).
  ptbJoySleep_->SetMin(kMinPollingInterval);
  ptbJoySleep_->SetMax(100);
  ptbMouse_->SetMin(kMinMouseDistance);
  ptbMouse_->SetMax(kMaxMouseDistance);
  // Applied while the thumb is dragged and when the slider is clicked; the
  // script is saved once, when the thumb is let go.
  connect(ptbJoySleep_, &TvgProgressThumbBar::OnTracking, this, &TfrmVirtualInput::ApplyJoySleep);
  connect(ptbJoySleep_, &TvgProgressThumbBar::OnClick, this, &TfrmVirtualInput::ApplyJoySleep);
  connect(ptbJoySleep_, &TvgProgressThumbBar::OnTracked, this, &TfrmVirtualInput::SaveCurrentScript);
  connect(ptbMouse_, &TvgProgressThumbBar::OnTracking, this, &TfrmVirtualInput::ApplyMouse);
  connect(ptbMouse_, &TvgProgressThumbBar::OnClick, this, &TfrmVirtualInput::ApplyMouse);
  connect(ptbMouse_, &TvgProgressThumbBar::OnTracked, this, &TfrmVirtualInput::SaveCurrentScript);
}

void TfrmVirtualInput::BuildPage() {
  BuildControls();
  BuildCommands();
  BitmapStateButton1_->raise();
  TreeView1_->setUpdatesEnabled(false);
  // What changed on disk since the page was made shows at once.
  library_.Refresh();
  Rebuild();
  TreeView1_->setUpdatesEnabled(true);
  SetSliders();
  // Scripts put into the folder by other means show without a restart.
  watch_ = new TFolderWatch(library_.Folder(), this);
  connect(watch_, &TFolderWatch::Changed, this, &TfrmVirtualInput::RefreshFromDisk);
}

void TfrmVirtualInput::Rebuild() {
  const int scrolled = TreeView1_->verticalScrollBar()->value();
  TreeView1_->setUpdatesEnabled(false);
  // The old items may point at entries the model has just freed: they are
  // dropped without being read.
  TreeView1_->clear();
  AddItems(nullptr, library_.TopLevel());
  ForEachItem(*TreeView1_, [this](QTreeWidgetItem* item) {
    if (openFolders_.count(PathOf(item)) != 0) item->setExpanded(true);
  });
  // The keyboard's place stays where it was, without touching the selection.
  if (const TLibraryEntry* current = library_.Current()) {
    if (QTreeWidgetItem* item = ItemOf(current->path)) {
      TreeView1_->selectionModel()->setCurrentIndex(TreeView1_->indexFromItem(item), QItemSelectionModel::NoUpdate);
    }
  }
  UpdateMarks();
  TreeView1_->verticalScrollBar()->setValue(scrolled);
  TreeView1_->setUpdatesEnabled(true);
}

void TfrmVirtualInput::UpdateMarks() {
  if (!built()) return;  // the first showing marks them
  const fs::path inUse = services_.lastScript ? services_.lastScript() : fs::path();
  const fs::path chosen = defaultScript ? defaultScript() : fs::path();
  ForEachItem(*TreeView1_, [&](QTreeWidgetItem* item) {
    const TLibraryEntry* entry = EntryOf(item);
    if (entry == nullptr || entry->isFolder) return;
    QString tip = ToQString(entry->path);
    const bool used = !inUse.empty() && entry->path == inUse;
    const bool isDefault = !chosen.empty() && entry->path == chosen;
    if (used) tip += QLatin1Char('\n') + tr("正在使用");
    if (isDefault) tip += QLatin1Char('\n') + tr("默认脚本");
    item->setToolTip(0, tip);
    item->setIcon(0, MarkIcon(used, isDefault));
    QFont font = item->font(0);
    font.setBold(used);
    item->setFont(0, font);
  });
}

void TfrmVirtualInput::AddItems(QTreeWidgetItem* parent, const TScriptLibrary::TEntries& entries) {
  QFont folderFont = skin::HouseFont(12);
  folderFont.setBold(true);
  for (const auto& entry : entries) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1_);
    item->setText(0, QString::fromStdString(entry->text));
    item->setToolTip(0, ToQString(entry->path));
    item->setData(0, kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry.get())));
    if (entry->isFolder) item->setFont(0, folderFont);
    item->setSelected(entry->selected);
    AddItems(item, entry->children);
  }
}

fs::path TfrmVirtualInput::PathOf(const QTreeWidgetItem* item) {
  const TLibraryEntry* entry = EntryOf(item);
  return entry != nullptr ? entry->path : fs::path();
}

QTreeWidgetItem* TfrmVirtualInput::ItemOf(const fs::path& path) const {
  if (!built()) return nullptr;
  QTreeWidgetItem* found = nullptr;
  ForEachItem(*TreeView1_, [&](QTreeWidgetItem* item) {
    if (found == nullptr && PathOf(item) == path) found = item;
  });
  return found;
}

void TfrmVirtualInput::SelectionToModel() {
  ForEachItem(*TreeView1_, [](QTreeWidgetItem* item) {
    if (TLibraryEntry* entry = EntryOf(item)) entry->selected = item->isSelected();
  });
}

TLibraryEntry* TfrmVirtualInput::EntryAt(QPointF viewportPoint) const {
  return EntryOf(TreeView1_->itemAt(viewportPoint.toPoint()));
}

bool TfrmVirtualInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TreeView1_ && event->type() == QEvent::KeyPress) {
    bool handled = false;
    TreeKeyPress(static_cast<QKeyEvent*>(event), handled);
    if (handled) return true;
  }
  if (TreeView1_ != nullptr && watched == TreeView1_->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      TreeView1MouseUp(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      TreeView1DblClick(static_cast<QMouseEvent*>(event));
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmVirtualInput::TreeView1MouseUp(QMouseEvent* event) {
  const QPointF point = event->position();
  TreeViewX = static_cast<float>(point.x());
  TreeViewY = static_cast<float>(point.y());
  TLibraryEntry* entry = EntryAt(point);
  if (event->button() == Qt::LeftButton) {
    if (entry != nullptr && entry->isFolder) {
      QTreeWidgetItem* item = TreeView1_->itemAt(point.toPoint());
      item->setExpanded(!item->isExpanded());
    }
  } else if (event->button() == Qt::RightButton) {
    ShowMenuFor(entry, event->globalPosition().toPoint());
  }
}

void TfrmVirtualInput::TreeView1DblClick(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const TLibraryEntry* entry = EntryAt(event->position());
  // Only scripts have a double-click handler.
  if (entry != nullptr && !entry->isFolder) UseScriptItem(entry);
}

void TfrmVirtualInput::UseScriptItem(const TLibraryEntry* entry) {
  const auto path = TScriptLibrary::UsePath(entry);
  if (!path || services_.mainWindow == nullptr) return;
  TMessage message;
  message.id = WM_LOAD_SCRIPT;
  message.path = *path;
  services_.mainWindow->send(message);
  // The main window has loaded it (or found nothing there) when the send
  // returns; the sliders show the script in use either way.
  SetSliders();
}

void TfrmVirtualInput::MakeCurrent(const fs::path& path) {
  QTreeWidgetItem* item = ItemOf(path);
  if (item == nullptr) return;
  for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) up->setExpanded(true);
  TreeView1_->setFocus();
  TreeView1_->setCurrentItem(item);
  TreeView1_->scrollToItem(item);
}

void TfrmVirtualInput::SetItemFocus() {
  EnsureBuilt();
  if (!services_.lastScript) return;
  SelectionToModel();
  const TLibraryEntry* entry = library_.SetItemFocus(services_.lastScript());
  if (entry == nullptr) return;
  MakeCurrent(entry->path);
  SelectionToModel();
}

void TfrmVirtualInput::SetSliders() {
  // Before the first showing there is nothing to set: the sliders take the
  // manager's values when they are made.
  if (services_.manager == nullptr || !built()) return;
  // Setting a value from code fires neither OnTracking nor OnClick, so
  // nothing is applied or saved here.
  auto guard = services_.manager->Lock();
  ptbJoySleep_->SetValue(static_cast<float>(guard.JoySleep()));
  ptbMouse_->SetValue(static_cast<float>(MouseDistanceInEffect(guard.MouseDistenct())));
}

void TfrmVirtualInput::receive(const TMessage& message) {
  // A script the pad switched to brings its values as much as one used here.
  if (message.id == WM_LOAD_SCRIPT || message.id == WM_SCRIPT_SWITCHED) SetSliders();
  // The mark of the script in use follows every way a script comes into use.
  if (message.id == WM_LOAD_SCRIPT || message.id == WM_NEW_SCRIPT || message.id == WM_SCRIPT_SWITCHED) UpdateMarks();
}

void TfrmVirtualInput::ApplyJoySleep() {
  if (services_.manager != nullptr) services_.manager->SetJoySleep(WholeValue(*ptbJoySleep_));
}

void TfrmVirtualInput::ApplyMouse() {
  if (services_.manager != nullptr) services_.manager->SetMouseDistenct(WholeValue(*ptbMouse_));
}

void TfrmVirtualInput::SaveCurrentScript() {
  if (services_.manager == nullptr || !services_.lastScript) return;
  const fs::path path = services_.lastScript();
  if (path.empty()) return;
  const TScriptResult saved = services_.manager->Lock().SaveToFile(path);
  if (!saved) Report(tr(kSaveFailedScriptText) + QLatin1Char('\n') + QString::fromStdString(saved.message));
}

void TfrmVirtualInput::Report(const QString& text) {
  if (reportFailure) reportFailure(text);
}

}  // namespace kelvo
