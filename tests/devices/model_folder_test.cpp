/*
 * Checks which folder, pictures and hot spots are chosen for a pad model, using fixture program
 * folders on disk. The mapping page reads a front and a side layout and falls back to the default
 * model, while the 360 page has one fixed model and no fallback. Layouts are flattened to plain
 * Spot values, so that one comparison covers content and order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/model_folder.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// Without KELVO_SOURCE_DIR the path is relative, so the tests must then run from the source root.
fs::path Fixture(const char* name) {
  const char* source = std::getenv("KELVO_SOURCE_DIR");
  return fs::path(source ? source : ".") / "tests" / "devices" / "fixtures" / name;
}

struct Spot {
  std::string section;
  int number;
  int x;
  int y;
  std::string image;  // file name, "" for none

  friend bool operator==(const Spot&, const Spot&) = default;
  // Lets a failed comparison print spots in readable form, such as 17#17@10,20:17.png.
  friend std::ostream& operator<<(std::ostream& os, const Spot& s) {
    return os << s.section << "#" << s.number << "@" << s.x << "," << s.y << ":" << s.image;
  }
};

// Keeps the file name alone, so expectations do not depend on where the source tree lies. The
// order of the hot spots is kept and therefore tested.
std::vector<Spot> Spots(const TLayoutSide& side) {
  std::vector<Spot> out;
  for (const THotSpot& h : side.hotSpots) out.push_back({h.section, h.number, h.x, h.y, h.image.filename().string()});
  return out;
}

TEST(ModelFolder, MappingPageReadsFrontThenSide) {
  const TModelLayout layout = ReadMappingLayout(Fixture("program"), "Pad");
  ASSERT_TRUE(layout.found);
  EXPECT_EQ(layout.model, "Pad");
  EXPECT_EQ(layout.front.picture.filename(), "Pad.png");
  EXPECT_EQ(layout.side.picture.filename(), "Padside.png");
  // 30 and Start are no hot spots; 9 is on both layouts and ends on the side;
  // an unconvertible y reads 0; a missing picture file leaves the image empty.
  EXPECT_EQ(Spots(layout.front), (std::vector<Spot>{{"17", 17, 10, 20, "17.png"}, {"1", 1, 5, 0, "a.png"}}));
  EXPECT_EQ(Spots(layout.side), (std::vector<Spot>{{"9", 9, 100, 200, "a.png"}, {"25", 25, 0, 0, ""}}));
}

TEST(ModelFolder, FallbacksOfEachPage) {
  const fs::path program = Fixture("program");
  const fs::path bare = Fixture("nodefault");
  struct Case {
    fs::path folder;
    const char* model;
    bool found;
    const char* chosen;
  };
  // A name that would lead out of the model folder is treated like an unknown one, even where the
  // path it spells might exist. Without a default to fall back on, the result is not found and the
  // model name is empty.
  const Case cases[] = {
      {program, "Nope", true, "default"},  // no folder of its own
      {program, "..", true, "default"},    // not a folder name
      {program, "../program/joy/Pad", true, "default"},
      {program, "FrontOnly", true, "FrontOnly"},
      {bare, "Missing", false, ""},  // no default either
      {bare, "Other", true, "Other"},
  };
  for (const Case& c : cases) {
    const TModelLayout layout = ReadMappingLayout(c.folder, c.model);
    EXPECT_EQ(layout.found, c.found) << c.model;
    EXPECT_EQ(layout.model, c.chosen) << c.model;
  }

  const TModelLayout fallback = ReadMappingLayout(program, "Nope");
  EXPECT_EQ(Spots(fallback.front), (std::vector<Spot>{{"0", 0, 1, 2, "0.png"}}));
  EXPECT_TRUE(fallback.side.picture.empty());
  EXPECT_TRUE(fallback.side.hotSpots.empty());

  // A model with its own folder but no side layout keeps an empty side; it does not borrow one
  // from the default.
  const TModelLayout frontOnly = ReadMappingLayout(program, "FrontOnly");
  EXPECT_EQ(frontOnly.front.picture.filename(), "FrontOnly.png");
  EXPECT_EQ(Spots(frontOnly.front), (std::vector<Spot>{{"2", 2, 8, 0, ""}}));
  EXPECT_TRUE(frontOnly.side.picture.empty());

  // This layout counts as found in the table above, so found does not promise a picture.
  EXPECT_TRUE(ReadMappingLayout(bare, "Other").front.picture.empty());

  EXPECT_EQ(MainWindowPicture(program, "Pad")->filename(), "Pad.png");
  EXPECT_EQ(MainWindowPicture(program, "Nope")->filename(), "default.png");
  EXPECT_EQ(MainWindowPicture(program, "../x")->filename(), "default.png");
  // No value means that neither the model nor a default supplies a picture; the page layout for
  // the same model is still found.
  EXPECT_FALSE(MainWindowPicture(bare, "Other").has_value());
}

TEST(ModelFolder, Page360TakesEverySectionAndNoFallback) {
  const TModelLayout layout = Read360Layout(Fixture("program"));
  ASSERT_TRUE(layout.found);
  EXPECT_EQ(layout.front.picture.filename(), "360.png");
  // Every section becomes a hot spot with number -1, even "5", whose name is a number. Start is
  // kept here, while the mapping page leaves it out.
  EXPECT_EQ(Spots(layout.front),
            (std::vector<Spot>{{"LB", -1, 3, 4, "LB.png"}, {"Start", -1, 0, 0, ""}, {"5", -1, 0, 0, ""}}));
  EXPECT_TRUE(layout.side.hotSpots.empty());
  EXPECT_FALSE(Read360Layout(Fixture("nodefault")).found);
}

}  // namespace
}  // namespace kelvo
