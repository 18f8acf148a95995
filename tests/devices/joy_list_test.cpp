/*
 * Checks how a connected pad gets its name and how pads are counted. A table file maps hardware
 * ids to model names; the list looks a device up there by its id and falls back to the system's
 * product name, then to the id itself. The first test drives that whole path through a real file,
 * the next two call the splitter and the parser directly, and the last one uses a list without a
 * table to follow adding, removing and clearing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devices/joy_list.h"
#include "devices/model_table.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TGuid GuidWithId(std::uint32_t data1) {
  TGuid g;
  g.Data1 = data1;
  return g;
}

constexpr const char* kAB = R"({"Joy":{"0001ABCD":["ModelA","ModelB"]}})";

TEST(ModelTable, NamesAModelByHardwareId) {
  struct Case {
    const char* label;
    std::optional<std::string> file;  // nothing: no joy_model.js
    std::string sysName;
    std::uint32_t id;
    int modelIndex;
    std::string item;
    Names same;
  };
  // Valid JSON followed by spaces, so only its size can make the table be refused; the same text
  // without the padding names ModelA.
  const std::string oversized = std::string(kAB) + std::string(kMaxModelTableBytes, ' ');
  const Case cases[] = {
      {"no file", std::nullopt, "Pad X", 0x0001ABCD, 0, "Pad X", {}},
      {"index 0", kAB, "Pad X", 0x0001ABCD, 0, "ModelA", {"ModelA", "ModelB"}},
      {"index 1", kAB, "Pad X", 0x0001ABCD, 1, "ModelB", {"ModelA", "ModelB"}},
      {"index past the names", kAB, "Pad X", 0x0001ABCD, 5, "ModelA,ModelB", {"ModelA", "ModelB"}},
      {"negative index", kAB, "Pad X", 0x0001ABCD, -1, "ModelA,ModelB", {"ModelA", "ModelB"}},
      {"lower-case id", R"({"Joy":{"0001abcd":["ModelA"]}})", "Pad X", 0x0001ABCD, 0, "ModelA", {"ModelA"}},
      {"other id", kAB, "Pad X", 0x00020003, 0, "Pad X", {}},
      {"no product name", std::nullopt, "", 0x028E045E, 0, "028E045E", {}},
      {"non-array member skipped", R"({"Joy":{"0001ABCD":"ModelA","00020003":["X"]}})", "P", 0x00020003, 0, "X", {"X"}},
      {"non-array member has no line", R"({"Joy":{"0001ABCD":{"a":1},"00020003":["X"]}})", "P", 0x0001ABCD, 0, "P", {}},
      {"empty array", R"({"Joy":{"0001ABCD":[]}})", "P", 0x0001ABCD, 0, "P", {}},
      {"number element", R"({"Joy":{"0001ABCD":[7,"B"]}})", "P", 0x0001ABCD, 0, "7", {"7", "B"}},
      {"not strict JSON", R"({"Joy":{"0001ABCD":["ModelA"],}})", "P", 0x0001ABCD, 0, "P", {}},
      {"Joy not an object", R"({"Joy":["0001ABCD"]})", "P", 0x0001ABCD, 0, "P", {}},
      {"over 1 MiB", oversized, "P", 0x0001ABCD, 0, "P", {}},
      {"byte-order mark", "\xEF\xBB\xBF" + std::string(kAB), "P", 0x0001ABCD, 0, "ModelA", {"ModelA", "ModelB"}},
  };
  // Each row gets a fresh folder, and a row without file content leaves the table path pointing at
  // nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder dir;
    const fs::path table = dir / "joy_model.js";
    if (c.file) testing::WriteBytes(table, *c.file);
    TJoyList list(table);
    list.SetModelIndex(c.modelIndex);
    list.AddJoy(c.sysName, GuidWithId(c.id));
    EXPECT_EQ(list.GetItem(0), c.item);
    const auto same = list.GetSameHardware(0);
    // A listed device without model names still has a value, an empty list. No value at all is the
    // answer for an index without a device, as JoyList checks.
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(*same, c.same);
  }
}

// Commas and blanks both separate, but only commas make empty names: "a,," style gaps count, runs
// of blanks do not. Quotes keep a blank inside a name, a doubled quote stands for one, and an
// unclosed quote runs to the end.
TEST(ModelTable, SplitsNamesLikeDelimitedText) {
  const struct {
    const char* value;
    Names names;
  } cases[] = {
      {"", {}},
      {"a,b", {"a", "b"}},
      {"a b", {"a", "b"}},
      {"  a  ,  b ", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {R"("a b",c)", {"a b", "c"}},
      {R"("x""y")", {"x\"y"}},
      {R"("open)", {"open"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitModelNames(c.value), c.names) << c.value;
}

TEST(ModelTable, DeepNestingIsBoundedNotFatal) {
  const std::string deep = R"({"Joy":{"0001ABCD":[)" + std::string(100000, '[') + std::string(100000, ']') + "]}}";
  const auto lines = ParseModelTable(deep);
  ASSERT_EQ(lines.size(), 1u);
  // Only the eight id digits and the equals sign are pinned; what becomes of the 100000 nested
  // arrays is left open, as long as parsing returns with one line.
  EXPECT_EQ(lines[0].substr(0, 9), "0001ABCD=");
}

TEST(JoyList, CountsInstancesPerProduct) {
  TJoyList list;
  const TGuid pad = ProductGuid(0x045E, 0x028E);
  // The second argument of ProductGuid fills the high half of the id and the first the low half,
  // so (1, 2) below gives 00020001.
  EXPECT_EQ(HardwareId(pad), "028E045E");
  EXPECT_FALSE(list.GetSameHardware(0).has_value());
  list.AddJoy("Pad", pad);
  list.AddJoy("Pad", pad);
  list.AddJoy("Other", ProductGuid(1, 2));
  // Count is of instances and EntryCount of products: two equal pads and another one make 3 and 2.
  EXPECT_EQ(list.Count(), 3);
  ASSERT_EQ(list.EntryCount(), 2);
  EXPECT_EQ(list.Entry(0)->rf_Count, 2);
  EXPECT_EQ(list.GetHardIDByIndex(1), "00020001");
  EXPECT_EQ(list.GetHardIDByIndex(2), "");
  EXPECT_EQ(list.GetHardIDByIndex(-1), "");
  EXPECT_EQ(list.GetItem(7), "");

  // Removal goes by the GUID and ignores the name. It returns true only when the product's last
  // instance goes, which also drops its entry.
  EXPECT_FALSE(list.RemoveJoy("ignored", pad));  // one instance left
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.RemoveJoy("", pad));
  EXPECT_EQ(list.EntryCount(), 1);
  EXPECT_FALSE(list.RemoveJoy("Pad", pad));  // unknown: nothing changes
  EXPECT_EQ(list.Count(), 1);

  // A negative index reads back as 0 here, although the -1 row of the table test gets all names
  // joined and not the first.
  list.SetModelIndex(-4);
  EXPECT_EQ(list.ModelIndex(), 0);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.EntryCount(), 0);
  EXPECT_EQ(list.ModelIndex(), 0);
}

}  // namespace
}  // namespace kelvo
