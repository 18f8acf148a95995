#pragma once
// A controller model's folder under "joy": its front and side pictures and
// the hot spots its layout files place on them, as plain data for the pages
// to draw.
//
// Files of model M, in <program>/joy/M/: M.png (front picture), M.ini (front
// layout), Mside.ini (side layout), Mside.png (side picture), and the hot-spot
// pictures the layouts name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

inline constexpr std::string_view kDefaultModel = "default";
inline constexpr std::string_view kModel360 = "360";
// Hot-spot numbers of the mapping page: the input states 1..28 and 0 for
// "no input".
inline constexpr int kMaxHotSpotNumber = 28;

struct THotSpot {
  std::string section;  // section name in the layout
  int number = -1;      // 0..28 on the mapping page; -1 where names are not numbers (360 page)
  int x = 0;            // left edge on its picture
  int y = 0;            // top edge on its picture
  // The hot (pointer over) and pressed picture; its size is the hot spot's.
  // Empty when the named file does not exist.
  std::filesystem::path image;
  // What the pad prints on the control ("A", "LB"), from the key "name";
  // empty when the layout names none.
  std::string name;
};

struct TLayoutSide {
  std::filesystem::path picture;  // empty when the file does not exist
  std::vector<THotSpot> hotSpots;
};

struct TModelLayout {
  bool found = false;  // false: the page shows no pictures and no hot spots
  std::string model;   // the model whose folder was used
  TLayoutSide front;
  TLayoutSide side;
};

// Whether `model` can name a folder inside "joy": not empty, not "." or "..",
// no path separator, drive colon or control character. Other names (the model
// table is a user-editable file) are treated as models without a folder.
bool IsPlainModelName(std::string_view model);

// The mapping page's layout of `model`: its own when joy/M/M.ini exists,
// else the "default" model's, else nothing. Only sections named 0..28 give
// hot spots; a number named by both layouts ends on the side picture.
TModelLayout ReadMappingLayout(const std::filesystem::path& programFolder, std::string_view model);

// The 360 page's layout: model "360" only, front layout only; every section
// gives a hot spot.
TModelLayout Read360Layout(const std::filesystem::path& programFolder);

// The main window's picture of `model`: its front picture, else the
// "default" front picture; nothing when neither exists (the window keeps the
// picture it shows).
std::optional<std::filesystem::path> MainWindowPicture(const std::filesystem::path& programFolder,
                                                       std::string_view model);

}  // namespace kelvo
