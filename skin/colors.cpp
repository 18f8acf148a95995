/*
 * Looks palette colours up by name and expands the $name marks in style sheet text. Sheet() copies
 * the text from left to right, cuts out each name and asks NamedColor(), which searches one
 * constant table. Neither keeps state between calls, so a result depends only on the argument and
 * the palette.
 */
#include "skin/colors.h"

#include <array>

namespace kelvo::skin {

namespace {

struct TNamedColor {
  QStringView name;
  // Points at the palette's own constant, so a changed value there needs no edit here; a new
  // constant needs its own row, and the array's size raised with it.
  const QColor* color;
};

// Each constant of colors:: under its name without the "k", first letter lower.
const std::array<TNamedColor, 38> kNamed{{
    {u"strip", &colors::kStrip},
    {u"fieldDown", &colors::kFieldDown},
    {u"background", &colors::kBackground},
    {u"pageArea", &colors::kPageArea},
    {u"field", &colors::kField},
    {u"pauseItem", &colors::kPauseItem},
    {u"panel", &colors::kPanel},
    {u"fieldHover", &colors::kFieldHover},
    {u"choice", &colors::kChoice},
    {u"header", &colors::kHeader},
    {u"choiceHover", &colors::kChoiceHover},
    {u"stripShade", &colors::kStripShade},
    {u"edge", &colors::kEdge},
    {u"pickerEdge", &colors::kPickerEdge},
    {u"editEdge", &colors::kEditEdge},
    {u"dialogEdge", &colors::kDialogEdge},
    {u"choiceEdge", &colors::kChoiceEdge},
    {u"edgeHover", &colors::kEdgeHover},
    {u"drawingEdge", &colors::kDrawingEdge},
    {u"indicatorEdge", &colors::kIndicatorEdge},
    {u"accent", &colors::kAccent},
    {u"accentLight", &colors::kAccentLight},
    {u"onAccent", &colors::kOnAccent},
    {u"text", &colors::kText},
    {u"label", &colors::kLabel},
    {u"notice", &colors::kNotice},
    {u"muted", &colors::kMuted},
    {u"note", &colors::kNote},
    {u"refusal", &colors::kRefusal},
    {u"warning", &colors::kWarning},
    {u"libraryPanel", &colors::kLibraryPanel},
    {u"libraryTree", &colors::kLibraryTree},
    {u"libraryHover", &colors::kLibraryHover},
    {u"libraryText", &colors::kLibraryText},
    {u"librarySelected", &colors::kLibrarySelected},
    {u"librarySelectedText", &colors::kLibrarySelectedText},
    {u"libraryHandle", &colors::kLibraryHandle},
    {u"libraryHandleHover", &colors::kLibraryHandleHover},
}};

bool IsNameCharacter(QChar c) { return c.isLetterOrNumber(); }

}  // namespace

const QColor* NamedColor(QStringView name) {
  for (const TNamedColor& named : kNamed) {
    if (named.name == name) return named.color;
  }
  return nullptr;
}

QString Sheet(QStringView sheet) {
  QString out;
  out.reserve(sheet.size());
  qsizetype i = 0;
  while (i < sheet.size()) {
    if (sheet[i] != u'$') {
      out += sheet[i++];
      continue;
    }
    // Takes the longest run of letters and digits, so $textBox looks up textBox, not text. In
    // color:$text; the run stops at the semicolon and the output is color:#e8eef4;
    qsizetype end = i + 1;
    while (end < sheet.size() && IsNameCharacter(sheet[end])) ++end;
    const QStringView name = sheet.mid(i + 1, end - i - 1);
    const QColor* color = NamedColor(name);
    Q_ASSERT_X(color != nullptr, "skin::Sheet", "a style sheet names a colour the palette does not have");
    if (color != nullptr) {
      // name() gives no alpha: $stripShade, stored with alpha 190, becomes #101824.
      out += color->name();
    } else {
      out += sheet.mid(i, end - i);
    }
    // end is at least i + 1, so even a lone $ moves the loop on.
    i = end;
  }
  return out;
}

}  // namespace kelvo::skin
