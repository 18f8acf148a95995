#pragma once
// The house palette: every colour a window draws or names in a style sheet
// comes from here, so that a colour is changed in one place. Style sheets
// name them as "$text", "$accent", ... and pass through Sheet().

#include <QColor>
#include <QString>
#include <QStringView>

namespace kelvo::skin {

namespace colors {
// Surfaces, darkest first.
inline const QColor kStrip{0x0f, 0x18, 0x24};            // the key editor's item strip
inline const QColor kFieldDown{0x15, 0x20, 0x2d};        // a pressed field, number boxes
inline const QColor kBackground{0x17, 0x22, 0x33};       // windows and pages
inline const QColor kPageArea{0x1a, 0x24, 0x34};         // the function window's page area
inline const QColor kField{0x1b, 0x28, 0x38};            // fields, lists and pickers
inline const QColor kPauseItem{0x1e, 0x2c, 0x3e};        // a pause of a key sequence
inline const QColor kPanel{0x20, 0x2f, 0x45};            // panels, menus, drop-down lists
inline const QColor kFieldHover{0x22, 0x34, 0x4a};       // a field under the pointer
inline const QColor kChoice{0x24, 0x35, 0x4c};           // a choice button at rest
inline const QColor kHeader{0x24, 0x36, 0x4d};           // table headers
inline const QColor kChoiceHover{0x2f, 0x46, 0x63};      // a choice or list item under the pointer
inline const QColor kStripShade{0x10, 0x18, 0x24, 190};  // behind a game's name on its picture

// Edges.
inline const QColor kEdge{0x2c, 0x3e, 0x55};           // frames of lists and panels
inline const QColor kPickerEdge{0x3a, 0x50, 0x6e};     // the mapping pages' pickers
inline const QColor kEditEdge{0x3a, 0x50, 0x70};       // text fields, scroll handles, window frames
inline const QColor kDialogEdge{0x3b, 0x56, 0x75};     // the add-game dialog's fields, drop-down lists
inline const QColor kChoiceEdge{0x4a, 0x62, 0x80};     // choice buttons and key items at rest
inline const QColor kEdgeHover{0x4f, 0x6a, 0x8f};      // an edge under the pointer
inline const QColor kDrawingEdge{0x5c, 0x70, 0x8c};    // the mouse editor's drawing
inline const QColor kIndicatorEdge{0x5d, 0x75, 0x92};  // check boxes and radio buttons

// The accent and what stands on it.
inline const QColor kAccent{0x2e, 0xc4, 0xd6};
inline const QColor kAccentLight{0x7f, 0xe3, 0xee};  // the edge of a chosen item
inline const QColor kOnAccent{0x10, 0x1a, 0x26};     // text and marks on the accent

// Text.
inline const QColor kText{0xe8, 0xee, 0xf4};
inline const QColor kLabel{0xc9, 0xd6, 0xe3};    // labels ("norixlabelstyle")
inline const QColor kNotice{0xc8, 0xd3, 0xdf};   // the main window's notice
inline const QColor kMuted{0x93, 0xa4, 0xb8};    // hints, units, secondary lines
inline const QColor kNote{0x8a, 0x8f, 0x98};     // notes beside a setting
inline const QColor kRefusal{0xff, 0xb4, 0x6b};  // why an input was refused
inline const QColor kWarning{0xf2, 0xb0, 0x5e};  // a setting that did not take

// The script library's light panel.
inline const QColor kLibraryPanel{0x78, 0xc4, 0xff};
inline const QColor kLibraryTree{0xa6, 0xd9, 0xff};
inline const QColor kLibraryHover{0xc8, 0xe8, 0xff};
inline const QColor kLibraryText{0x10, 0x33, 0x5a};
inline const QColor kLibrarySelected{0x1d, 0x6f, 0xc2};
inline const QColor kLibrarySelectedText{0xff, 0xff, 0xff};
inline const QColor kLibraryHandle{0x5a, 0xa6, 0xe6};
inline const QColor kLibraryHandleHover{0x2f, 0x86, 0xd2};
}  // namespace colors

// The colour of the palette called `name` ("text" for colors::kText,
// "libraryPanel" for colors::kLibraryPanel); null for an unknown name.
const QColor* NamedColor(QStringView name);

// `sheet` with each "$name" replaced by that colour as "#rrggbb". An unknown
// name is a mistake of the sheet's author: it stays as written (Qt then
// ignores the property) and a debug build stops on it.
QString Sheet(QStringView sheet);

}  // namespace kelvo::skin
