#include "devices/model_folder.h"

#include <algorithm>
#include <charconv>

#include "platform/bounded_file.h"
#include "platform/profile_file_text.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// Layout files larger than this are treated as missing: the largest real one
// is a few hundred bytes.
constexpr std::size_t kMaxLayoutBytes = 1024 * 1024;

// The layout read as the Windows profile functions read it; a missing,
// unreadable or oversized file has no sections.
platform::ProfileFileText ReadLayoutFile(const fs::path& path) {
  const platform::FileBytes file = platform::ReadFileBounded(path, kMaxLayoutBytes);
  return file.status == platform::ReadStatus::kOk ? platform::ProfileFileText::Parse(file.bytes)
                                                  : platform::ProfileFileText::New();
}

// Layout and model names are UTF-8; on Windows a path needs them widened.
fs::path Utf8Path(std::string_view utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

fs::path ExistingOrEmpty(const fs::path& p) { return IsFile(p) ? p : fs::path{}; }

fs::path ModelFolder(const fs::path& programFolder, std::string_view model) {
  return programFolder / "joy" / Utf8Path(model);
}

fs::path FrontLayoutPath(const fs::path& programFolder, std::string_view model) {
  return ModelFolder(programFolder, model) / Utf8Path(std::string(model) + ".ini");
}

// A whole number written with optional sign and digits only; anything else
// (or a value outside int) is nothing.
std::optional<int> ParseInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The hot-spot number of a mapping page section: decimal digits only, 0..28.
std::optional<int> HotSpotNumber(std::string_view section) {
  if (section.empty() || !std::all_of(section.begin(), section.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const auto n = ParseInt(section);
  if (!n || *n > kMaxHotSpotNumber) return std::nullopt;
  return n;
}

// A picture named by a layout must be a plain file of the model folder.
bool IsPlainFileName(std::string_view name) { return IsPlainModelName(name); }

// Reads one layout: the picture beside it and a hot spot per section (only
// numbered ones when `numbered`). Images come from `imageFolder`, the folder
// of the front layout, for both sides.
TLayoutSide ReadLayout(const fs::path& layoutFile, const fs::path& imageFolder, bool numbered) {
  TLayoutSide side;
  fs::path picture = layoutFile;
  picture.replace_extension(".png");
  side.picture = ExistingOrEmpty(picture);
  const platform::ProfileFileText ini = ReadLayoutFile(layoutFile);
  for (const std::string& section : ini.Sections()) {
    THotSpot spot;
    spot.section = section;
    if (numbered) {
      const auto n = HotSpotNumber(section);
      if (!n) continue;
      spot.number = *n;
    }
    const std::string image = ini.Read(section, "image").value_or(section + ".png");
    if (IsPlainFileName(image)) spot.image = ExistingOrEmpty(imageFolder / Utf8Path(image));
    spot.x = ParseInt(ini.Read(section, "x").value_or("")).value_or(0);
    spot.y = ParseInt(ini.Read(section, "y").value_or("")).value_or(0);
    spot.name = ini.Read(section, "name").value_or("");
    if (numbered) {
      // One button per number: a later section of the same number replaces it.
      std::erase_if(side.hotSpots, [&](const THotSpot& s) { return s.number == spot.number; });
    }
    side.hotSpots.push_back(std::move(spot));
  }
  return side;
}

}  // namespace

bool IsPlainModelName(std::string_view model) {
  if (model.empty() || model == "." || model == "..") return false;
  return std::none_of(model.begin(), model.end(),
                      [](char c) { return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20; });
}

TModelLayout ReadMappingLayout(const fs::path& programFolder, std::string_view model) {
  TModelLayout layout;
  std::string chosen(model);
  if (!IsPlainModelName(chosen) || !IsFile(FrontLayoutPath(programFolder, chosen))) {
    chosen = kDefaultModel;
    if (!IsFile(FrontLayoutPath(programFolder, chosen))) return layout;
  }
  const fs::path folder = ModelFolder(programFolder, chosen);
  layout.found = true;
  layout.model = chosen;
  layout.front = ReadLayout(FrontLayoutPath(programFolder, chosen), folder, true);
  layout.side = ReadLayout(folder / Utf8Path(chosen + "side.ini"), folder, true);
  // The side layout is read second, so a number on both ends on the side.
  std::erase_if(layout.front.hotSpots, [&](const THotSpot& f) {
    return std::any_of(layout.side.hotSpots.begin(), layout.side.hotSpots.end(),
                       [&](const THotSpot& s) { return s.number == f.number; });
  });
  return layout;
}

TModelLayout Read360Layout(const fs::path& programFolder) {
  TModelLayout layout;
  const fs::path front = FrontLayoutPath(programFolder, kModel360);
  if (!IsFile(front)) return layout;
  layout.found = true;
  layout.model = kModel360;
  layout.front = ReadLayout(front, ModelFolder(programFolder, kModel360), false);
  return layout;
}

std::optional<fs::path> MainWindowPicture(const fs::path& programFolder, std::string_view model) {
  if (IsPlainModelName(model)) {
    const fs::path own = ModelFolder(programFolder, model) / Utf8Path(std::string(model) + ".png");
    if (IsFile(own)) return own;
  }
  const fs::path fallback = ModelFolder(programFolder, kDefaultModel) / "default.png";
  if (IsFile(fallback)) return fallback;
  return std::nullopt;
}

}  // namespace kelvo
