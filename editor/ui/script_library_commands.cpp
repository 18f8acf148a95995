// The script library page's commands: its two menus and their keys, adding,
// renaming, copying and deleting scripts and folders, the default script,
// and following the disk.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>
#include <system_error>

#include "editor/script_folder.h"
#include "editor/ui/add_script_dialog.h"
#include "editor/ui/folder_watch.h"
#include "editor/ui/script_library_page.h"
#include "skin/path_text.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

bool AtOrInside(const fs::path& path, const fs::path& place) { return path == place || IsInside(path, place); }

}  // namespace

// Holds back the changes on disk while a command runs (the watch is off:
// Windows would refuse to delete or rename a watched folder); the last one to
// end watches again and reads the disk once for all that came meanwhile.
class TfrmVirtualInput::TBusy {
 public:
  explicit TBusy(TfrmVirtualInput& page) : page_(page) {
    if (page_.busy_++ == 0 && page_.watch_ != nullptr) page_.watch_->Suspend();
  }
  ~TBusy() {
    if (--page_.busy_ != 0) return;
    if (page_.watch_ != nullptr) page_.watch_->Resume();
    if (page_.refreshWaiting_) page_.RefreshFromDisk();
  }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  TfrmVirtualInput& page_;
};

QString NameProblemText(TNameProblem problem) {
  switch (problem) {
    case TNameProblem::None:
    case TNameProblem::Empty:
      return {};
    case TNameProblem::Separator:
      return TfrmVirtualInput::tr("名称不能含有 / \\ 或 :，它只能是一个名字，不能是路径。");
    case TNameProblem::DotName:
      return TfrmVirtualInput::tr("名称不能是 . 或 ..，也不能是 CON、NUL 这类系统保留的名字。");
    case TNameProblem::BadCharacter:
      return TfrmVirtualInput::tr("名称不能含有 * ? \" < > | 或控制字符。");
    case TNameProblem::TooLong:
      return TfrmVirtualInput::tr("名称太长了：脚本在脚本文件夹里的路径最多 254 个字符。");
    case TNameProblem::Exists:
      return TfrmVirtualInput::tr("这里已经有同名的脚本或文件夹了。");
  }
  return {};
}

void TfrmVirtualInput::BuildCommands() {
  auto addItem = [this](QMenu* menu, const char* name, const char* caption, void (TfrmVirtualInput::*slot)()) {
    QAction* action = menu->addAction(tr(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // A key shown beside a menu item works while that menu is open; on the
  // tree itself the same keys act on the current entry (TreeKeyPress).
  auto showKey = [](QAction* action, const QKeySequence& keys) {
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
  };
  pmScript_ = new QMenu(this);
  pmScript_->setObjectName(QStringLiteral("pmScript"));
  addItem(pmScript_, "N1", QT_TR_NOOP("使用脚本"), &TfrmVirtualInput::N1Click);
  addItem(pmScript_, "N2", QT_TR_NOOP("修改脚本"), &TfrmVirtualInput::N2Click);
  addItem(pmScript_, "N5", QT_TR_NOOP("默认脚本"), &TfrmVirtualInput::N5Click)->setCheckable(true);
  pmScript_->addSeparator();
  showKey(addItem(pmScript_, "actRename", QT_TR_NOOP("重命名"), &TfrmVirtualInput::RenameClick),
          QKeySequence(Qt::Key_F2));
  addItem(pmScript_, "actCopy", QT_TR_NOOP("复制"), &TfrmVirtualInput::CopyClick);
  showKey(addItem(pmScript_, "actPaste", QT_TR_NOOP("粘贴"), &TfrmVirtualInput::PasteClick), QKeySequence::Paste);
  pmScript_->addSeparator();
  addItem(pmScript_, "N4", QT_TR_NOOP("删除脚本"), &TfrmVirtualInput::N4Click);
  pmEmpty_ = new QMenu(this);
  pmEmpty_->setObjectName(QStringLiteral("pmEmpty"));
  addItem(pmEmpty_, "N6", QT_TR_NOOP("增加脚本"), &TfrmVirtualInput::N6Click);
  addItem(pmEmpty_, "N7", QT_TR_NOOP("新建文件夹"), &TfrmVirtualInput::N7Click);
  showKey(addItem(pmEmpty_, "actRenameFolder", QT_TR_NOOP("重命名"), &TfrmVirtualInput::RenameClick),
          QKeySequence(Qt::Key_F2));
  showKey(addItem(pmEmpty_, "actPasteHere", QT_TR_NOOP("粘贴"), &TfrmVirtualInput::PasteClick), QKeySequence::Paste);
}

void TfrmVirtualInput::ShowMenuFor(TLibraryEntry* entry, QPoint globalPoint) {
  const auto menu = library_.RightClicked(entry);
  const bool haveCopy = !copied_.empty();
  if (menu == TScriptLibrary::TMenu::Script) {
    QAction* byDefault = pmScript_->findChild<QAction*>(QStringLiteral("N5"));
    byDefault->setVisible(static_cast<bool>(defaultScript) && static_cast<bool>(setDefaultScript));
    byDefault->setChecked(defaultScript && entry->path == defaultScript());
    pmScript_->findChild<QAction*>(QStringLiteral("actPaste"))->setEnabled(haveCopy);
    pmScript_->popup(globalPoint);
  } else {
    // A folder can be renamed; empty space cannot.
    pmEmpty_->findChild<QAction*>(QStringLiteral("actRenameFolder"))->setVisible(entry != nullptr);
    pmEmpty_->findChild<QAction*>(QStringLiteral("actPasteHere"))->setEnabled(haveCopy);
    pmEmpty_->popup(globalPoint);
  }
}

void TfrmVirtualInput::TreeKeyPress(QKeyEvent* event, bool& handled) {
  const QTreeWidgetItem* item = TreeView1_->currentItem();
  TLibraryEntry* current = item != nullptr ? library_.Find(PathOf(item)) : nullptr;
  if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
    if (current != nullptr) Rename(current->path);
    handled = true;
  } else if (event->matches(QKeySequence::Copy)) {
    // Taken for a later paste; only scripts are copied.
    if (current != nullptr && !current->isFolder) copied_ = current->path;
    handled = true;
  } else if (event->matches(QKeySequence::Paste)) {
    if (!copied_.empty()) Copy(copied_, PasteFolder(current));
    handled = true;
  }
}

fs::path TfrmVirtualInput::PasteFolder(const TLibraryEntry* entry) const {
  if (entry == nullptr) return library_.Folder();
  return entry->isFolder ? entry->path : entry->path.parent_path();
}

std::optional<QString> TfrmVirtualInput::AskName(const QString& title, const QString& prompt, const QString& text,
                                                 std::function<QString(const QString&)> check) {
  TfrmAddScript dialog(library_.Folder(), this);
  dialog.SetTexts(title, prompt, text);
  dialog.check = std::move(check);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Name();
}

void TfrmVirtualInput::N1Click() {
  EnsureBuilt();
  UseScriptItem(EntryAt(TreeViewPoint()));
}

void TfrmVirtualInput::N2Click() {
  EnsureBuilt();
  const TLibraryEntry* entry = EntryAt(TreeViewPoint());
  if (entry == nullptr || entry->isFolder) return;
  UseScriptItem(entry);
  if (openMappingPage) openMappingPage();
}

void TfrmVirtualInput::N5Click() {
  EnsureBuilt();
  const TLibraryEntry* entry = EntryAt(TreeViewPoint());
  if (entry == nullptr || entry->isFolder || !defaultScript || !setDefaultScript) return;
  // Chosen again, the default script is no longer one.
  setDefaultScript(entry->path == defaultScript() ? fs::path() : entry->path);
  UpdateMarks();
}

void TfrmVirtualInput::N4Click() {
  EnsureBuilt();
  TBusy busy(*this);
  SelectionToModel();
  const std::vector<const TLibraryEntry*> chosen = library_.SelectedEntries();
  if (chosen.empty()) return;
  const fs::path inUse = services_.lastScript ? services_.lastScript() : fs::path();
  std::vector<fs::path> paths;
  bool folder = false;
  bool used = false;
  for (const TLibraryEntry* entry : chosen) {
    paths.push_back(entry->path);
    folder = folder || entry->isFolder;
    used = used || (!inUse.empty() && AtOrInside(inUse, entry->path));
  }
  // Asked first when more goes than the user may see (a folder's scripts),
  // or when the pad would lose its mapping.
  if (folder || used) {
    QString question = chosen.size() == 1 ? tr("删除“%1”吗？").arg(QString::fromStdString(chosen.front()->text))
                                          : tr("删除选中的 %1 项吗？").arg(chosen.size());
    if (folder) question += QLatin1Char('\n') + tr("文件夹里的脚本会一起删除。");
    if (used) {
      question +=
          QLatin1Char('\n') + tr("正在使用的脚本“%1”也会删除，手柄将改用默认脚本。").arg(skin::ToQString(inUse.stem()));
    }
    if (!confirm || !confirm(question)) return;
  }
  const int failures = library_.DeleteSelected();
  if (failures > 0) {
    // What could not be removed is still on disk: the tree shows the disk as
    // it is now rather than entries that quietly came back at the next start.
    library_.Fill();
  }
  Rebuild();
  std::vector<fs::path> deleted;
  for (const fs::path& path : paths) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) deleted.push_back(path);
  }
  if (!deleted.empty() && scriptsDeleted) scriptsDeleted(deleted);
  if (failures > 0) Report(tr(kDeleteFailedText));
}

void TfrmVirtualInput::N6Click() {
  EnsureBuilt();
  TBusy busy(*this);
  if (!askScriptName) return;
  const std::optional<QString> name = askScriptName();
  if (!name || name->trimmed().isEmpty()) return;
  SelectionToModel();
  const std::string utf8 = Utf8(*name);
  const auto added = library_.AddScript(utf8);
  if (!added) {
    const QString why = NameProblemText(library_.CheckScriptName(utf8));
    Report(why.isEmpty() ? tr(kScriptFailedText) : tr(kScriptFailedText) + QLatin1Char('\n') + why);
    return;
  }
  const fs::path path = added->path;
  Rebuild();
  MakeCurrent(path);
  // The main window clears the editing set and writes it there.
  if (services_.mainWindow != nullptr) {
    TMessage message;
    message.id = WM_NEW_SCRIPT;
    message.path = path;
    services_.mainWindow->send(message);
  }
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    // Nothing was written (a folder the user may not write): an entry without
    // a file would fail at its first use, so it goes again.
    library_.Refresh();
    Rebuild();
    Report(tr(kScriptFailedText));
  }
}

void TfrmVirtualInput::N7Click() {
  EnsureBuilt();
  TBusy busy(*this);
  if (!askFolderName) return;
  const std::optional<QString> name = askFolderName();
  // The name is taken as typed; one of spaces alone names nothing.
  if (!name || name->trimmed().isEmpty()) return;
  SelectionToModel();
  const std::string utf8 = Utf8(*name);
  const TLibraryEntry* added = library_.AddFolder(utf8);
  if (added == nullptr) {
    const QString why = NameProblemText(library_.CheckFolderName(utf8));
    Report(why.isEmpty() ? tr(kFolderFailedText) : tr(kFolderFailedText) + QLatin1Char('\n') + why);
    return;
  }
  Rebuild();
}

void TfrmVirtualInput::RenameClick() {
  EnsureBuilt();
  if (const TLibraryEntry* entry = EntryAt(TreeViewPoint())) Rename(entry->path);
}

void TfrmVirtualInput::Rename(const fs::path& path) {
  TBusy busy(*this);
  const TLibraryEntry* entry = library_.Find(path);
  if (entry == nullptr || !askNewName) return;
  const std::optional<QString> name = askNewName(*entry);
  if (!name || name->trimmed().isEmpty()) return;
  SelectionToModel();
  const TScriptLibrary::TChange change = library_.Rename(path, Utf8(*name));
  if (change.problem != TNameProblem::None) {
    Report(tr(kRenameFailedText) + QLatin1Char('\n') + NameProblemText(change.problem));
    return;
  }
  if (!change.done) {
    Report(tr(kRenameFailedText));
    return;
  }
  // Open folders stay open under their new names.
  std::set<fs::path> open;
  for (const fs::path& folder : openFolders_) {
    if (folder == change.done->from) {
      open.insert(change.done->to);
    } else if (IsInside(folder, change.done->from)) {
      open.insert(change.done->to / folder.lexically_relative(change.done->from));
    } else {
      open.insert(folder);
    }
  }
  openFolders_ = std::move(open);
  if (copied_ == change.done->from) copied_ = change.done->to;
  Rebuild();
  MakeCurrent(change.done->to);
  if (change.done->from != change.done->to && scriptsMoved) {
    if (const QString failed = scriptsMoved(change.done->from, change.done->to); !failed.isEmpty()) Report(failed);
  }
}

void TfrmVirtualInput::CopyClick() {
  EnsureBuilt();
  const TLibraryEntry* entry = EntryAt(TreeViewPoint());
  if (entry == nullptr || entry->isFolder) return;
  Copy(entry->path, entry->path.parent_path());
}

void TfrmVirtualInput::PasteClick() {
  EnsureBuilt();
  if (copied_.empty()) return;
  Copy(copied_, PasteFolder(EntryAt(TreeViewPoint())));
}

void TfrmVirtualInput::Copy(const fs::path& script, const fs::path& folder) {
  TBusy busy(*this);
  SelectionToModel();
  const TScriptLibrary::TChange change = library_.CopyScript(script, folder);
  if (!change.done) {
    const QString why = NameProblemText(change.problem);
    Report(why.isEmpty() ? tr(kCopyFailedText) : tr(kCopyFailedText) + QLatin1Char('\n') + why);
    return;
  }
  Rebuild();
  MakeCurrent(change.done->to);
}

void TfrmVirtualInput::RefreshFromDisk() {
  if (!built()) {
    library_.Refresh();
    return;
  }
  if (busy_ > 0) {
    refreshWaiting_ = true;
    return;
  }
  refreshWaiting_ = false;
  SelectionToModel();
  library_.Refresh();
  Rebuild();
}

}  // namespace kelvo
