// The palette's names in style sheets: each "$name" becomes that colour as
// Qt writes it ("#rrggbb") and nothing else of a sheet changes, so the named
// styles carry exactly the palette's colours.
#include "skin/colors.h"

#include <gtest/gtest.h>

#include "skin/skin_style.h"

namespace kelvo::skin {
namespace {

TEST(SkinColors, SheetNamesBecomeTheirColours) {
  const struct {
    const char16_t* sheet;
    const char* expected;
  } cases[] = {
      {u"QLabel { color: $text; }", "QLabel { color: #e8eef4; }"},
      // A name ends at the first character that is no letter or digit.
      {u"stop:0 $accent, stop:0.6 $field);", "stop:0 #2ec4d6, stop:0.6 #1b2838);"},
      // Selectors that start with '#' are not colours.
      {u"#strip { background: $strip; }", "#strip { background: #0f1824; }"},
      {u"QTreeWidget::item:selected { color: $librarySelectedText; }",
       "QTreeWidget::item:selected { color: #ffffff; }"},
      {u"url(%1); width: 10px;", "url(%1); width: 10px;"},
      {u"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sheet(c.sheet).toStdString(), c.expected) << QString::fromUtf16(c.sheet).toStdString();
  }
}

TEST(SkinColors, EveryNameIsOneConstant) {
  const struct {
    const char16_t* name;
    const QColor* color;
  } cases[] = {
      {u"background", &colors::kBackground},
      {u"panel", &colors::kPanel},
      {u"accent", &colors::kAccent},
      {u"onAccent", &colors::kOnAccent},
      {u"editEdge", &colors::kEditEdge},
      {u"stripShade", &colors::kStripShade},
      {u"libraryHandleHover", &colors::kLibraryHandleHover},
  };
  for (const auto& c : cases) EXPECT_EQ(NamedColor(c.name), c.color);
  EXPECT_EQ(NamedColor(u"Text"), nullptr);  // names are case-sensitive
  EXPECT_EQ(NamedColor(u"none"), nullptr);
}

TEST(SkinColors, NamedStylesKeepTheirColours) {
  EXPECT_EQ(StyleSheet(QStringLiteral("norixlabelstyle")).toStdString(),
            "QLabel { color: #c9d6e3; background: transparent; }");
  EXPECT_EQ(StyleSheet(QStringLiteral("listbox")).toStdString(),
            "QListWidget { background: #1b2838; color: #e8eef4; border: 1px solid #2c3e55; }");
  EXPECT_EQ(StyleSheet(QStringLiteral("joyname")).toStdString(),
            "QLabel { color: #2ec4d6; font-size: 12pt; font-weight: bold; background: transparent; }");
  EXPECT_TRUE(StyleSheet(QStringLiteral("unknown")).isEmpty());
}

}  // namespace
}  // namespace kelvo::skin
