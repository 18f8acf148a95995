#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/script_picker.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/script_files_fixture.h"

namespace kelvo {
namespace {

using PickerTest = test::ScriptFolderTest;
namespace fs = std::filesystem;

std::u16string StoredText(const R_Virtual& slot) {
  std::u16string text;
  for (int i = 0; i < kActionTextLength && slot.rf_List[0].rf_Text[i] != 0; ++i)
    text.push_back(slot.rf_List[0].rf_Text[i]);
  return text;
}

TEST_F(PickerTest, FlatListInFolderOrder) {
  File("b.kv");
  File("g/b2.KV");
  File("A.kv");
  File("g/notes.txt");
  Folder("empty");
  File("_x.kv");  // after the letters, as NTFS compares upper case
  const auto entries = ScanScripts(folder_);
  std::vector<std::string> texts;
  for (const auto& e : entries) texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "b", "b2", "_x"}));
  EXPECT_EQ(entries[2].path, folder_ / "g" / "b2.KV");
}

// Folders show as headings above their scripts, indented by depth; folders
// without any script do not show.
TEST_F(PickerTest, RowsShowFoldersAsHeadings) {
  File("b.kv");
  File("g/b2.kv");
  File("g/h/c.kv");
  Folder("g/empty");
  Folder("none/deeper");
  File("A.kv");
  TScriptPicker picker(folder_);
  picker.Fill(nullptr);
  std::vector<std::string> shown;
  for (const TPickerRow& row : picker.Rows()) {
    shown.push_back(std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.text + (row.isFolder ? "/" : "") +
                    (row.isFolder ? "" : "#" + std::to_string(row.script)));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"A#0", "b#1", "g/", "  b2#2", "  h/", "    c#3"}));
  ASSERT_EQ(picker.Entries().size(), 4u);
  EXPECT_EQ(picker.Entries()[3].path, folder_ / "g" / "h" / "c.kv");
}

TEST_F(PickerTest, PickFromTheMappingPageStoresTheRelativePath) {
  File("a.kv");
  File("g/b.kv");
  TScriptPicker picker(folder_);
  R_Virtual slot = test::SlotOf({{TActionKind::akKey, 0x41}, {TActionKind::akKey, 0x42}});
  slot.rf_AutoClick = 1;
  slot.rf_Sleep = 40;
  picker.Fill(&slot);
  EXPECT_FALSE(picker.Preselected());
  ASSERT_EQ(picker.Entries().size(), 2u);
  ASSERT_EQ(picker.Entries()[1].text, "b");
  ASSERT_TRUE(picker.PickInto(1, slot));
  EXPECT_EQ(slot.rf_Len, 1);
  EXPECT_EQ(slot.rf_List[0].rf_Kind, static_cast<std::uint8_t>(TActionKind::akLoadScript));
  EXPECT_EQ(slot.rf_List[0].rf_Param, 6);
  EXPECT_EQ(StoredText(slot), u"g\\b.kv");
  EXPECT_EQ(slot.rf_List[1].rf_Param, 0x42);
  EXPECT_EQ(slot.rf_AutoClick, 1);
  EXPECT_EQ(slot.rf_Sleep, 40u);

  // Opening again on that slot preselects b.
  TScriptPicker again(folder_);
  again.Fill(&slot);
  EXPECT_EQ(again.Preselected(), 1);
}

TEST_F(PickerTest, PickFromTheMainWindowGivesTheFullPath) {
  const auto a = File("a.kv");
  fs::remove_all(folder_);
  TScriptPicker empty(folder_);
  empty.Fill(nullptr);  // creates the folder
  EXPECT_TRUE(fs::is_directory(folder_));
  EXPECT_TRUE(empty.Entries().empty());
  File("a.kv");
  TScriptPicker picker(folder_);
  picker.Fill(nullptr);
  EXPECT_EQ(picker.PickPath(0), a);
  EXPECT_FALSE(picker.PickPath(1));
}

TEST_F(PickerTest, PreselectionReadsRfParamCharacters) {
  struct Case {
    const char16_t* text;
    std::uint16_t param;
    bool found;
  } cases[] = {
      {u"g\\b.kv", 6, true},    {u"g/b.kv", 6, true},
      {u"g\\b.kvXYZ", 6, true},                                       // only rf_Param characters count
      {u"g\\b.kv", 4, false},   {u"..\\script\\g\\b.kv", 16, false},  // leaves the folder
      {u"gone.kv", 7, false},
  };
  File("a.kv");
  File("g/b.kv");
  for (const auto& c : cases) {
    R_Virtual slot = test::SlotOf({{TActionKind::akLoadScript, c.param}});
    std::u16string text(c.text);
    for (std::size_t i = 0; i < text.size(); ++i) slot.rf_List[0].rf_Text[i] = text[i];
    TScriptPicker picker(folder_);
    picker.Fill(&slot);
    EXPECT_EQ(picker.Preselected().has_value(), c.found) << std::string(text.begin(), text.end());
    if (c.found) {
      EXPECT_EQ(*picker.Preselected(), 1);
    }
  }
}

TEST_F(PickerTest, StoredPaths) {
  const fs::path sub = folder_ / "g";
  struct Case {
    fs::path script;
    const char16_t* stored;  // nullptr: refused
  } cases[] = {
      {folder_ / "a.kv", u"a.kv"},
      {sub / "h" / "b.kv", u"g\\h\\b.kv"},
      {folder_ / "." / "g" / "b.kv", u"g\\b.kv"},
      {folder_ / ".." / "x.kv", nullptr},
      {folder_ / "g" / ".." / ".." / "x.kv", nullptr},
      {root_ / "x.kv", nullptr},
      {fs::path("/elsewhere/x.kv"), nullptr},
      {folder_, nullptr},
      {folder_ / (std::string(252, 'n') + ".kv"), nullptr},  // 255 characters...
      {folder_ / (std::string(251, 'n') + ".kv"), u"fits"},  // ...254 fit
  };
  for (const auto& c : cases) {
    const auto stored = StoredScriptPath(c.script, folder_);
    if (c.stored == nullptr) {
      EXPECT_FALSE(stored) << c.script;
    } else if (std::u16string(c.stored) == u"fits") {
      ASSERT_TRUE(stored) << c.script;
      EXPECT_EQ(stored->size(), 254u);
    } else {
      EXPECT_EQ(stored, std::u16string(c.stored)) << c.script;
    }
  }
  // Where a backslash can be part of a name, it would read back as another path.
  if constexpr (fs::path::preferred_separator == '/') {
    EXPECT_FALSE(StoredScriptPath(folder_ / "a\\b.kv", folder_));
  }
}

TEST_F(PickerTest, LengthLimitAt255) {
  // rf_Text holds 255 characters with the zero: 254 is the longest path.
  for (std::size_t length : {253u, 254u, 255u, 300u}) {
    const fs::path script = folder_ / "g" / (std::string(length - 5, 'n') + ".kv");  // "g\" + name
    R_Virtual slot = test::SlotOf({{TActionKind::akKey, 0x41}});
    R_Virtual before = slot;
    const bool written = WriteScriptSwitch(slot, script, folder_);
    EXPECT_EQ(written, length <= 254) << length;
    if (written) {
      EXPECT_EQ(slot.rf_List[0].rf_Param, length);
      EXPECT_EQ(StoredText(slot).size(), length);
    } else {
      EXPECT_EQ(std::memcmp(&slot, &before, sizeof slot), 0) << length;  // the slot is left as it was
    }
  }
}

}  // namespace
}  // namespace kelvo
