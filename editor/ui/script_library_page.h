#pragma once
// TfrmVirtualInput: the script library page. A tree of the script folder's
// sub-folders and scripts (several entries may be selected at once) that
// follows the disk, two context menus to use, edit, add, rename, copy and
// delete scripts and folders and to choose the default script, and the two
// sensitivity sliders of the script in use. The page never opens a script
// file itself: using and creating a script are requests to the main window
// ($1404, $1405), which loads or writes the file and makes it the current
// script; what a rename or a deletion means for the script in use, the
// default script and the games is the caller's (the hooks below). It is a
// page, not a window: the function window shows it in its script tab.

#include <QPointF>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "editor/script_library.h"
#include "engine/messages.h"
#include "skin/built_on_first_show.h"

class QKeyEvent;
class QMenu;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace kelvo {

class TFolderWatch;
class TMappingSets;
class TvgProgressThumbBar;

namespace skin {
class TBitmapStateButton;
}

// The texts the page reports a failure with.
inline constexpr const char* kDeleteFailedText =
    QT_TRANSLATE_NOOP("kelvo::TfrmVirtualInput", "有些脚本或文件夹没有删除。");
inline constexpr const char* kFolderFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmVirtualInput", "文件夹没有建立。");
inline constexpr const char* kScriptFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmVirtualInput", "脚本没有建立。");
inline constexpr const char* kSaveFailedScriptText = QT_TRANSLATE_NOOP("kelvo::TfrmVirtualInput", "脚本没有保存。");
inline constexpr const char* kRenameFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmVirtualInput", "没有改名。");
inline constexpr const char* kCopyFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmVirtualInput", "脚本没有复制。");

// What the user is told about a refused name (TNameProblem); empty for None
// and Empty (an empty name asks for nothing).
QString NameProblemText(TNameProblem problem);

struct TLibraryPageServices {
  std::filesystem::path scriptFolder;  // the program folder's "script"
  // The main window: $1404 and $1405 are sent to it (handled before the send
  // returns). None: using and adding scripts request nothing.
  MessageTarget* mainWindow = nullptr;
  // The polling manager's sets behind the sliders. None: the sliders change
  // nothing.
  TMappingSets* manager = nullptr;
  // The current script (SystemConfig.rf_LastScript), read when it is needed.
  std::function<std::filesystem::path()> lastScript;
};

class TfrmVirtualInput final : public skin::TBuiltOnFirstShow<QWidget>, public TMessageReceiver {
  Q_OBJECT

 public:
  // Creates the script folder if it is missing and reads its tree once; the
  // widgets (and the watch of the folder) wait for the first showing, which
  // reads the folder again.
  explicit TfrmVirtualInput(TLibraryPageServices services, QWidget* parent = nullptr);
  ~TfrmVirtualInput() override;

  // Selects the current script's entry when it lies directly in the script
  // folder (the function window calls it when its script tab is chosen).
  void SetItemFocus();
  // Sets both sliders from the polling manager, without applying or saving.
  void SetSliders();
  // $1404 (a script was loaded, by this page or another) and $1401 (the pad
  // switched scripts): the sliders follow the newly loaded script.
  void receive(const TMessage& message) override;

  // The commands of the two menus and the two buttons.
  void N1Click();  // "使用脚本": use the right-clicked script
  void N2Click();  // "修改脚本": use it, then open the mapping page
  void N4Click();  // "删除脚本" and the delete button: delete the selected entries
  void N6Click();  // "增加脚本" and the add button
  void N7Click();  // "新建文件夹"
  void N5Click();  // "默认脚本": the right-clicked script is the default, or no longer is
  // "重命名" (F2 on the current entry): a script or folder.
  void RenameClick();
  // "复制": a copy of the right-clicked script beside it.
  void CopyClick();
  // "粘贴" (Ctrl+V): the script taken with Ctrl+C, copied where the menu
  // was opened (into a folder, beside a script).
  void PasteClick();

  // The controller mapping page, opened modally by "修改脚本"; unset, the
  // command only uses the script.
  std::function<void()> openMappingPage;
  // The name of a new script (default: TfrmAddScript, modal); none when the
  // dialog did not end with OK.
  std::function<std::optional<QString>()> askScriptName;
  // The name of a new folder (default: the platform's input dialog); none
  // when cancelled.
  std::function<std::optional<QString>()> askFolderName;
  // The new name of a script or folder, starting from `current` (default:
  // TfrmAddScript titled "重命名"); none when cancelled.
  std::function<std::optional<QString>(const TLibraryEntry& entry)> askNewName;
  // Asks the user to go on; false stops (default: a box with "删除" and
  // "取消").
  std::function<bool(const QString& question)> confirm;
  // Tells the user that something was not done on disk (default: a box).
  std::function<void(const QString& text)> reportFailure;

  // A script or folder was renamed from `from` to `to` on disk: the script
  // in use, the default script and the games that name it follow (the
  // program's wiring). A text for the user when that failed, else empty.
  std::function<QString(const std::filesystem::path& from, const std::filesystem::path& to)> scriptsMoved;
  // These scripts and folders were deleted: when the script in use was one
  // of them (or inside one), another takes its place.
  std::function<void(const std::vector<std::filesystem::path>& deleted)> scriptsDeleted;
  // The default script ("默认脚本"), used at start when no other is
  // remembered; an empty path for none. Unset: the menu item is not shown.
  std::function<std::filesystem::path()> defaultScript;
  std::function<void(const std::filesystem::path& script)> setDefaultScript;

  // The tree's item of the entry with this path; null when none (also before
  // the first showing, when the tree has no items yet).
  QTreeWidgetItem* ItemOf(const std::filesystem::path& path) const;
  // The script taken with Ctrl+C, waiting for Ctrl+V; empty when none.
  const std::filesystem::path& CopiedScript() const { return copied_; }
  // Reads the folder again now, as a change on disk does.
  void RefreshFromDisk();
  // The path of an item's entry (its hint).
  static std::filesystem::path PathOf(const QTreeWidgetItem* item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void BuildPage() override;

 private:
  void BuildControls();
  void BuildCommands();
  // Mirrors the model's tree in the tree widget, keeping the open folders
  // and taking the model's selection.
  void Rebuild();
  void AddItems(QTreeWidgetItem* parent, const TScriptLibrary::TEntries& entries);
  void SelectionToModel();
  // Marks the script in use and the default script in the tree.
  void UpdateMarks();
  void TreeKeyPress(QKeyEvent* event, bool& handled);
  void ShowMenuFor(TLibraryEntry* entry, QPoint globalPoint);
  // The folder a paste goes to from `entry` (into a folder, beside a
  // script, the script folder for none).
  std::filesystem::path PasteFolder(const TLibraryEntry* entry) const;
  void Rename(const std::filesystem::path& path);
  void Copy(const std::filesystem::path& script, const std::filesystem::path& folder);
  std::optional<QString> AskName(const QString& title, const QString& prompt, const QString& text,
                                 std::function<QString(const QString&)> check);
  // The last mouse release on the tree, in tree coordinates.
  QPointF TreeViewPoint() const { return {TreeViewX, TreeViewY}; }
  TLibraryEntry* EntryAt(QPointF viewportPoint) const;
  void TreeView1MouseUp(QMouseEvent* event);
  void TreeView1DblClick(QMouseEvent* event);
  void UseScriptItem(const TLibraryEntry* entry);
  void MakeCurrent(const std::filesystem::path& path);
  void ApplyJoySleep();
  void ApplyMouse();
  void SaveCurrentScript();
  void Report(const QString& text);

  TLibraryPageServices services_;
  TScriptLibrary library_;

  std::set<std::filesystem::path> openFolders_;  // kept open across rebuilds
  std::filesystem::path copied_;                 // Ctrl+C
  // While a command runs (its dialogs included), a change on disk waits:
  // the command works on the tree it started with.
  int busy_ = 0;
  bool refreshWaiting_ = false;
  class TBusy;

  float TreeViewX = 0;  // the last mouse release on the tree, tree coordinates
  float TreeViewY = 0;

  QWidget* panel_ = nullptr;
  QLabel* Label1_ = nullptr;
  skin::TBitmapStateButton* btnAddScript_ = nullptr;
  skin::TBitmapStateButton* BitmapStateButton1_ = nullptr;
  QTreeWidget* TreeView1_ = nullptr;
  TvgProgressThumbBar* ptbJoySleep_ = nullptr;
  TvgProgressThumbBar* ptbMouse_ = nullptr;
  QMenu* pmScript_ = nullptr;
  QMenu* pmEmpty_ = nullptr;
  TFolderWatch* watch_ = nullptr;
};

}  // namespace kelvo
