#pragma once
// TfrmVirtualInput: the script library page. A tree of the script folder's
// sub-folders and scripts (several entries may be selected at once), two
// context menus to use, edit, add and delete scripts and folders, and the
// two sensitivity sliders of the script in use. The page never opens a
// script file itself: using and creating a script are requests to the main
// window ($1404, $1405), which loads or writes the file and makes it the
// current script. It is a page, not a window: the function window shows it
// in its script tab. The folder is read when the page is made; its widgets
// are made when it is first shown, from the tree read then and the sliders'
// values of that moment.

#include <QPointF>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "editor/script_library.h"
#include "engine/messages.h"
#include "skin/built_on_first_show.h"

class QMenu;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace kelvo {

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
  // widgets wait for the first showing.
  explicit TfrmVirtualInput(TLibraryPageServices services, QWidget* parent = nullptr);
  ~TfrmVirtualInput() override;

  // Selects the current script's entry when it lies directly in the script
  // folder (the function window calls it when its script tab is chosen).
  void SetItemFocus();
  // Sets both sliders from the polling manager, without applying or saving
  // (before the first showing there is nothing to set: the sliders take the
  // manager's values when they are made).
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

  // The controller mapping page, opened modally by "修改脚本"; unset, the
  // command only uses the script.
  std::function<void()> openMappingPage;
  // The name of a new script (default: TfrmAddScript, modal); none when the
  // dialog did not end with OK.
  std::function<std::optional<QString>()> askScriptName;
  // The name of a new folder (default: the platform's input dialog); none
  // when cancelled.
  std::function<std::optional<QString>()> askFolderName;
  // Tells the user that something was not done on disk (default: a box).
  std::function<void(const QString& text)> reportFailure;

  // The tree's item of the entry with this path; null when none (also before
  // the first showing, when the tree has no items yet).
  QTreeWidgetItem* ItemOf(const std::filesystem::path& path) const;
  // The path of an item's entry (its hint).
  static std::filesystem::path PathOf(const QTreeWidgetItem* item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void BuildPage() override;

 private:
  void BuildControls();
  // Mirrors the model's tree in the tree widget, keeping the open folders
  // and taking the model's selection.
  void Rebuild();
  void AddItems(QTreeWidgetItem* parent, const TScriptLibrary::TEntries& entries);
  void SelectionToModel();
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
};

}  // namespace kelvo
