#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/script_folder.h"
#include "editor/script_library.h"
#include "tests/editor/script_files_fixture.h"

namespace kelvo {
namespace {

using LibraryTest = test::ScriptFolderTest;
namespace fs = std::filesystem;

// The tree as text: folders as "name/" with their children in brackets.
std::string Shape(const TScriptLibrary::TEntries& entries) {
  std::string out;
  for (const auto& e : entries) {
    if (!out.empty()) out += " ";
    out += e->text + (e->isFolder ? "/" : "");
    if (!e->children.empty()) out += "[" + Shape(e->children) + "]";
  }
  return out;
}

TLibraryEntry* Find(const TScriptLibrary::TEntries& entries, const std::string& text) {
  for (const auto& e : entries) {
    if (e->text == text) return e.get();
    if (auto* inner = Find(e->children, text)) return inner;
  }
  return nullptr;
}

TEST_F(LibraryTest, ScanFolderBuildsTheTreeInNameOrder) {
  File("Racing.kv");
  File("fps/cs.kv");
  File("fps/Halo.KV");
  File("fps/readme.txt");
  File("arcade.kv");
  Folder("Fps2");
  File("notes.txt");
  TScriptLibrary lib(folder_);
  lib.Fill();
  EXPECT_EQ(Shape(lib.TopLevel()), "arcade fps/[cs Halo] Fps2/ Racing");
  const auto* halo = Find(lib.TopLevel(), "Halo");
  EXPECT_EQ(halo->path, folder_ / "fps" / "Halo.KV");
  EXPECT_EQ(halo->parent->path, folder_ / "fps");
  EXPECT_EQ(TScriptLibrary::UsePath(halo), halo->path);
  EXPECT_FALSE(TScriptLibrary::UsePath(halo->parent));
}

TEST_F(LibraryTest, EmptyFolderAndMissingFolder) {
  fs::remove_all(folder_);
  TScriptLibrary lib(folder_);
  lib.Fill();
  EXPECT_TRUE(fs::is_directory(folder_));
  EXPECT_TRUE(lib.TopLevel().empty());
  EXPECT_EQ(lib.RightClicked(nullptr), TScriptLibrary::TMenu::Empty);
}

TEST_F(LibraryTest, UniqueNames) {
  File("a.kv");
  File("a(1).kv");
  Folder("b(1).kv");  // a folder takes the name as well
  File("b.kv");
  Folder("x");
  Folder("x(1)");
  File("y(1)");  // a file takes a folder name
  Folder("y");
  struct Case {
    fs::path in;
    fs::path out;
    bool folder;
  } cases[] = {
      {folder_ / "a.kv", folder_ / "a(2).kv", false}, {folder_ / "b.kv", folder_ / "b(2).kv", false},
      {folder_ / "c.kv", folder_ / "c(1).kv", false}, {folder_ / "x", folder_ / "x(2)", true},
      {folder_ / "x.y", folder_ / "x(2)", true},  // the part after the dot goes
      {folder_ / "y", folder_ / "y(2)", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.folder ? UniqueFolderName(c.in) : UniqueFileName(c.in), c.out) << c.in;
  }
}

TEST_F(LibraryTest, AddScriptFollowsTheLastRightClick) {
  File("a.kv");
  File("fps/cs.kv");
  TScriptLibrary lib(folder_);
  lib.Fill();
  auto* fps = Find(lib.TopLevel(), "fps");
  auto* cs = Find(lib.TopLevel(), "cs");
  struct Case {
    TLibraryEntry* rightClicked;
    const char* name;
    fs::path path;
    TLibraryEntry* parent;
  } cases[] = {
      {nullptr, "  a ", folder_ / "a(1).kv", nullptr},  // trimmed; a.kv is taken
      {fps, "new", folder_ / "fps" / "new.kv", fps},    // inside the folder
      {cs, "cs", folder_ / "fps" / "cs(1).kv", fps},    // beside the script
      {cs, "b", folder_ / "fps" / "b.kv", fps},
  };
  for (const auto& c : cases) {
    lib.RightClicked(c.rightClicked);
    const auto added = lib.AddScript(c.name);
    ASSERT_TRUE(added) << c.name;
    EXPECT_EQ(added->path, c.path);
    EXPECT_EQ(added->entry->parent, c.parent);
    EXPECT_TRUE(added->entry->selected);
    EXPECT_EQ(lib.Current(), added->entry);
    EXPECT_FALSE(fs::exists(c.path));  // the main window writes the file
  }
  EXPECT_EQ(Shape(lib.TopLevel()), "a fps/[cs new cs(1) b] a(1)");
  // Only the newest entry is selected.
  EXPECT_FALSE(Find(lib.TopLevel(), "cs(1)")->selected);
}

TEST_F(LibraryTest, AddScriptRefusesEmptyNamesAndPaths) {
  TScriptLibrary lib(folder_);
  lib.Fill();
  for (const char* name : {"", "   ", "\t", "../evil", "g/b", "g\\b", "C:x", "..", "."}) {
    EXPECT_FALSE(lib.AddScript(name)) << name;
    EXPECT_EQ(lib.AddFolder(name), nullptr) << name;
  }
  EXPECT_TRUE(lib.TopLevel().empty());
  EXPECT_FALSE(fs::exists(root_ / "evil.kv"));
  EXPECT_FALSE(fs::exists(root_ / "evil"));
}

TEST_F(LibraryTest, NamesAreRefusedWithTheirReason) {
  struct Case {
    std::string name;
    TNameProblem problem;
  } cases[] = {
      {"race", TNameProblem::None},
      {"\xe8\xb5\x9b\xe8\xbd\xa6 2", TNameProblem::None},  // "赛车 2"
      {"x.y", TNameProblem::None},
      {"com", TNameProblem::None},
      {"", TNameProblem::Empty},
      {" \t ", TNameProblem::Empty},
      {"a/b", TNameProblem::Separator},
      {"a\\b", TNameProblem::Separator},
      {"C:x", TNameProblem::Separator},
      {"../evil", TNameProblem::Separator},
      {"..", TNameProblem::DotName},
      {".", TNameProblem::DotName},
      {"CON", TNameProblem::DotName},
      {"nul.txt", TNameProblem::DotName},
      {"com1", TNameProblem::DotName},
      {"LPT9", TNameProblem::DotName},
      {"a*b", TNameProblem::BadCharacter},
      {"a?b", TNameProblem::BadCharacter},
      {"say \"hi\"", TNameProblem::BadCharacter},
      {"a<b>", TNameProblem::BadCharacter},
      {"a|b", TNameProblem::BadCharacter},
      {"a\tb", TNameProblem::BadCharacter},
  };
  TScriptLibrary lib(folder_);
  lib.Fill();
  for (const auto& c : cases) {
    EXPECT_EQ(CheckPlainName(c.name), c.problem) << c.name;
    EXPECT_EQ(lib.CheckFolderName(c.name), c.problem) << c.name;
    if (c.problem != TNameProblem::Empty) {
      // A new script's name is trimmed first; the folder's is not.
      EXPECT_EQ(lib.CheckScriptName(c.name), c.problem) << c.name;
    }
  }
}

TEST_F(LibraryTest, NamesTooLongForTheFileSystemOrASwitchAction) {
  File("g/a.kv");
  TScriptLibrary lib(folder_);
  lib.Fill();
  const std::string fits(250, 'x');  // x...x.kv: 253 characters
  EXPECT_EQ(lib.CheckScriptName(fits), TNameProblem::None);
  EXPECT_EQ(lib.CheckScriptName(fits + "xx"), TNameProblem::TooLong);  // 255 do not fit an action
  EXPECT_EQ(lib.CheckFolderName(std::string(245, 'x')), TNameProblem::None);
  EXPECT_EQ(lib.CheckFolderName(fits), TNameProblem::TooLong);  // no room for a script inside
  // 86 Chinese characters are 258 bytes of UTF-8: too long for Linux's file
  // systems although the action would take them.
  std::string chinese;
  for (int i = 0; i < 86; ++i) chinese += "\xe8\xb5\x9b";  // "赛"
  EXPECT_EQ(lib.CheckScriptName(chinese), TNameProblem::TooLong);
  // In a folder the folder's name counts too.
  lib.RightClicked(Find(lib.TopLevel(), "g"));
  EXPECT_EQ(lib.CheckScriptName(std::string(250, 'x')), TNameProblem::TooLong);  // g\x...x.kv: 255
  EXPECT_FALSE(lib.AddScript(std::string(250, 'x')));
  EXPECT_EQ(lib.CheckScriptName(std::string(249, 'x')), TNameProblem::None);
}

TEST_F(LibraryTest, RenameKeepsTheExtensionAndRefusesTakenNames) {
  const auto a = File("A.KV");
  File("b.kv");
  File("fps/cs.kv");
  TScriptLibrary lib(folder_);
  lib.Fill();
  lib.RightClicked(Find(lib.TopLevel(), "cs"));
  Find(lib.TopLevel(), "b")->selected = true;

  // Taken whatever the case of its letters: the library shows both as one
  // name, and Windows would not hold both.
  EXPECT_EQ(lib.CheckRename(*Find(lib.TopLevel(), "A"), "b"), TNameProblem::Exists);
  EXPECT_EQ(lib.CheckRename(*Find(lib.TopLevel(), "A"), "B"), TNameProblem::Exists);
  EXPECT_EQ(lib.CheckRename(*Find(lib.TopLevel(), "A"), "a"), TNameProblem::None);    // itself, another case
  EXPECT_EQ(lib.CheckRename(*Find(lib.TopLevel(), "A"), "fps"), TNameProblem::None);  // a folder, another name
  EXPECT_EQ(lib.CheckRename(*Find(lib.TopLevel(), "A"), "x/y"), TNameProblem::Separator);
  const auto refused = lib.Rename(a, " b ");
  EXPECT_EQ(refused.problem, TNameProblem::Exists);
  EXPECT_FALSE(refused.done);
  EXPECT_TRUE(fs::exists(a));

  const auto renamed = lib.Rename(a, "  race ");
  ASSERT_TRUE(renamed.done);
  EXPECT_EQ(renamed.done->from, a);
  EXPECT_EQ(renamed.done->to, folder_ / "race.KV");
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(fs::file_size(folder_ / "race.KV"), 2u);
  EXPECT_EQ(Shape(lib.TopLevel()), "b fps/[cs] race");
  // The renamed entry is the one selected and current; the remembered
  // right click survived the new scan.
  EXPECT_TRUE(Find(lib.TopLevel(), "race")->selected);
  EXPECT_FALSE(Find(lib.TopLevel(), "b")->selected);
  EXPECT_EQ(lib.Current(), Find(lib.TopLevel(), "race"));
  EXPECT_EQ(lib.RightClickedEntry(), Find(lib.TopLevel(), "cs"));
}

TEST_F(LibraryTest, RenamingAFolderMovesItsScripts) {
  File("fps/cs.kv");
  File("fps/deep/halo.kv");
  Folder("other");
  TScriptLibrary lib(folder_);
  lib.Fill();
  lib.RightClicked(Find(lib.TopLevel(), "halo"));
  EXPECT_EQ(lib.Rename(folder_ / "fps", "other").problem, TNameProblem::Exists);
  const auto renamed = lib.Rename(folder_ / "fps", "shooters");
  ASSERT_TRUE(renamed.done);
  EXPECT_EQ(renamed.done->to, folder_ / "shooters");
  EXPECT_EQ(Shape(lib.TopLevel()), "other/ shooters/[cs deep/[halo]]");
  EXPECT_TRUE(fs::exists(folder_ / "shooters" / "deep" / "halo.kv"));
  // What was remembered inside it is remembered under the new path.
  ASSERT_NE(lib.RightClickedEntry(), nullptr);
  EXPECT_EQ(lib.RightClickedEntry()->path, folder_ / "shooters" / "deep" / "halo.kv");
}

TEST_F(LibraryTest, CopyIsNumberedLikeANewScript) {
  const auto a = File("a.kv");
  File("a(1).kv");
  Folder("g");
  { std::ofstream(a) << "PK-script-bytes"; }
  TScriptLibrary lib(folder_);
  lib.Fill();
  struct Case {
    fs::path into;
    fs::path expected;
  } cases[] = {
      {folder_, folder_ / "a(2).kv"},           // beside the original
      {folder_ / "g", folder_ / "g" / "a.kv"},  // the name is free there
      {folder_ / "g", folder_ / "g" / "a(1).kv"},
  };
  for (const auto& c : cases) {
    const auto copied = lib.CopyScript(a, c.into);
    ASSERT_TRUE(copied.done) << c.expected;
    EXPECT_EQ(copied.done->to, c.expected);
    EXPECT_EQ(fs::file_size(c.expected), fs::file_size(a));
    ASSERT_NE(lib.Current(), nullptr);
    EXPECT_EQ(lib.Current()->path, c.expected);
    EXPECT_TRUE(lib.Current()->selected);
  }
  // Never out of the script folder, never a folder.
  EXPECT_FALSE(lib.CopyScript(a, root_).done);
  EXPECT_FALSE(lib.CopyScript(folder_ / "g", folder_).done);
  EXPECT_FALSE(fs::exists(root_ / "a.kv"));
}

TEST_F(LibraryTest, RefreshShowsTheDiskAndKeepsTheSelection) {
  File("a.kv");
  File("g/b.kv");
  TScriptLibrary lib(folder_);
  lib.Fill();
  Find(lib.TopLevel(), "b")->selected = true;
  lib.RightClicked(Find(lib.TopLevel(), "g"));
  lib.SelectOnly(folder_ / "g" / "b.kv");
  File("c.kv");
  fs::remove(folder_ / "a.kv");
  lib.Refresh();
  EXPECT_EQ(Shape(lib.TopLevel()), "c g/[b]");
  EXPECT_TRUE(Find(lib.TopLevel(), "b")->selected);
  EXPECT_EQ(lib.Current(), Find(lib.TopLevel(), "b"));
  EXPECT_EQ(lib.RightClickedEntry(), Find(lib.TopLevel(), "g"));
  fs::remove_all(folder_ / "g");
  lib.Refresh();
  EXPECT_EQ(lib.RightClickedEntry(), nullptr);
  EXPECT_EQ(lib.Current(), nullptr);
  EXPECT_TRUE(lib.SelectedEntries().empty());
}

TEST_F(LibraryTest, AddFolderAlwaysAtTheTopWithNumberedClash) {
  File("fps/cs.kv");
  File("x");  // a file of that name
  TScriptLibrary lib(folder_);
  lib.Fill();
  lib.RightClicked(Find(lib.TopLevel(), "fps"));
  auto* fps2 = lib.AddFolder("fps");
  ASSERT_NE(fps2, nullptr);
  EXPECT_EQ(fps2->text, "fps(1)");
  EXPECT_EQ(fps2->parent, nullptr);
  EXPECT_TRUE(fs::is_directory(folder_ / "fps(1)"));
  auto* x = lib.AddFolder("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->path, folder_ / "x(1)");
  EXPECT_EQ(lib.AddFolder(" y ")->path, folder_ / " y ");  // not trimmed
}

TEST_F(LibraryTest, DeleteSelectedEntries) {
  const auto a = File("a.kv");
  const auto b = File("b.kv");
  const auto cs = File("fps/cs.kv");
  const auto halo = File("fps/halo.kv");
  File("old/x.kv");
  File("old/deep/y.kv");
  TScriptLibrary lib(folder_);
  lib.Fill();
  Find(lib.TopLevel(), "a")->selected = true;
  Find(lib.TopLevel(), "halo")->selected = true;  // inside an unselected folder
  Find(lib.TopLevel(), "old")->selected = true;
  Find(lib.TopLevel(), "y")->selected = true;  // inside a selected folder
  lib.RightClicked(Find(lib.TopLevel(), "halo"));
  EXPECT_EQ(lib.DeleteSelected(), 0);
  EXPECT_EQ(Shape(lib.TopLevel()), "b fps/[cs]");
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(halo));
  EXPECT_FALSE(fs::exists(folder_ / "old"));
  EXPECT_TRUE(fs::exists(b));
  EXPECT_TRUE(fs::exists(cs));
  // The remembered entry went: a new script goes to the top level.
  EXPECT_EQ(lib.RightClickedEntry(), nullptr);
  EXPECT_EQ(lib.AddScript("n")->path, folder_ / "n.kv");
}

TEST_F(LibraryTest, DeleteOfAFileGoneFromDiskStillRemovesTheEntry) {
  const auto a = File("a.kv");
  TScriptLibrary lib(folder_);
  lib.Fill();
  fs::remove(a);
  Find(lib.TopLevel(), "a")->selected = true;
  EXPECT_EQ(lib.DeleteSelected(), 1);
  EXPECT_TRUE(lib.TopLevel().empty());
}

TEST_F(LibraryTest, SetItemFocusOnlyAtTheTopLevel) {
  const auto a = File("a.kv");
  const auto b = File("g/b.kv");
  TScriptLibrary lib(folder_);
  lib.Fill();
  EXPECT_EQ(lib.SetItemFocus(b), nullptr);
  EXPECT_EQ(lib.Current(), nullptr);
  EXPECT_EQ(lib.SetItemFocus(folder_ / "g"), nullptr);
  auto* entry = lib.SetItemFocus(a);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->selected);
  EXPECT_EQ(lib.Current(), entry);
  EXPECT_EQ(lib.SetItemFocus(folder_ / "A.kv"), nullptr);  // exact text
}

TEST_F(LibraryTest, RemoveFolderTreeRemovesLinksNotTheirTargets) {
  const fs::path outside = root_ / "outside";
  fs::create_directories(outside / "keep");
  std::ofstream(outside / "keep" / "precious.kv") << "PK";
  std::ofstream(root_ / "precious.txt") << "x";
  const auto doomed = Folder("doomed");
  File("doomed/sub/a.kv");
  std::error_code ec;
  fs::create_directory_symlink(outside, doomed / "to_outside", ec);
  if (ec) GTEST_SKIP() << "this system does not let the user create links: " << ec.message();
  fs::create_directory_symlink(outside, doomed / "sub" / "deeper_link");
  fs::create_symlink(root_ / "precious.txt", doomed / "file_link.kv");

  TScriptLibrary lib(folder_);
  lib.Fill();
  // Links to folders are not listed; a link to a file is a script.
  EXPECT_EQ(Shape(lib.TopLevel()), "doomed/[file_link sub/[a]]");
  Find(lib.TopLevel(), "doomed")->selected = true;
  EXPECT_EQ(lib.DeleteSelected(), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(doomed)));
  EXPECT_TRUE(fs::exists(outside / "keep" / "precious.kv"));
  EXPECT_TRUE(fs::exists(root_ / "precious.txt"));
}

TEST_F(LibraryTest, RemoveFolderTreeStaysInsideTheScriptFolder) {
  const fs::path outside = root_ / "outside";
  fs::create_directories(outside / "sub");
  std::ofstream(outside / "sub" / "precious.kv") << "PK";
  struct Case {
    fs::path path;
    bool result;
  } cases[] = {
      {outside, false},                     // not inside
      {folder_ / ".." / "outside", false},  // climbs out
      {folder_, false},                     // the script folder itself
      {folder_ / "missing", true},          // nothing to do
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveFolderTree(c.path, folder_), c.result) << c.path;
  EXPECT_TRUE(fs::exists(outside / "sub" / "precious.kv"));
  EXPECT_TRUE(fs::is_directory(folder_));

  const auto link = folder_ / "link";
  std::error_code ec;
  fs::create_directory_symlink(outside, link, ec);
  if (ec) GTEST_SKIP() << "this system does not let the user create links: " << ec.message();
  EXPECT_FALSE(RemoveFolderTree(link / "sub", folder_));  // through a link
  EXPECT_TRUE(fs::exists(outside / "sub" / "precious.kv"));
  EXPECT_TRUE(RemoveFolderTree(link, folder_));  // the link itself goes
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_TRUE(fs::exists(outside / "sub" / "precious.kv"));
}

}  // namespace
}  // namespace kelvo
