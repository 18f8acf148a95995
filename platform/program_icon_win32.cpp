// Program icons on Windows: the first icon of the executable, or of the icon
// location of a shortcut, read into plain pixels.

#include <windows.h>

// These need the types of windows.h.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <array>
#include <cwctype>
#include <memory>
#include <string>

#include "platform/program_icon.h"

namespace kelvo::platform {
namespace {

constexpr int kIconSize = 48;

// COM for the shortcut object on this thread, undone when it was ours to do.
class ComScope {
 public:
  ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (ok_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool ok_;
};

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease>;

struct IconSource {
  std::wstring file;
  int index = 0;
};

// The icon location of a shortcut, else its target; nothing when the
// shortcut cannot be loaded or resolved.
std::optional<IconSource> ShortcutIconSource(const std::filesystem::path& shortcut) {
  ComScope com;
  IShellLinkW* rawLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&rawLink)))) {
    return std::nullopt;
  }
  ComPtr<IShellLinkW> link(rawLink);
  IPersistFile* rawFile = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile)))) return std::nullopt;
  ComPtr<IPersistFile> file(rawFile);
  if (FAILED(file->Load(shortcut.c_str(), STGM_READ))) return std::nullopt;
  // No user interface, and no search for a moved target that could take long.
  if (FAILED(link->Resolve(nullptr, SLR_NO_UI | SLR_ANY_MATCH | SLR_NOSEARCH | (1000u << 16)))) return std::nullopt;
  std::array<wchar_t, MAX_PATH + 1> text{};
  int index = 0;
  if (SUCCEEDED(link->GetIconLocation(text.data(), MAX_PATH, &index)) && text[0] != 0) {
    return IconSource{text.data(), index};
  }
  text.fill(0);
  if (SUCCEEDED(link->GetPath(text.data(), MAX_PATH, nullptr, SLGP_RAWPATH)) && text[0] != 0) {
    return IconSource{text.data(), 0};
  }
  return std::nullopt;
}

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// The 32-bit rows of a bitmap, top to bottom.
bool ReadBitmap(HBITMAP bitmap, int width, int height, std::vector<std::uint32_t>& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return rows == height;
}

std::optional<ProgramIcon> Pixels(HICON icon) {
  ICONINFO parts{};
  if (!GetIconInfo(icon, &parts)) return std::nullopt;
  BitmapHandle color(parts.hbmColor);
  BitmapHandle mask(parts.hbmMask);
  BITMAP shape{};
  if (!color || GetObjectW(color.get(), sizeof shape, &shape) == 0 || shape.bmWidth <= 0 || shape.bmHeight <= 0 ||
      shape.bmWidth > 256 || shape.bmHeight > 256) {
    return std::nullopt;
  }
  ProgramIcon result;
  result.width = shape.bmWidth;
  result.height = shape.bmHeight;
  if (!ReadBitmap(color.get(), result.width, result.height, result.pixels)) return std::nullopt;
  bool hasAlpha = false;
  for (const std::uint32_t pixel : result.pixels) hasAlpha = hasAlpha || (pixel >> 24) != 0;
  if (!hasAlpha) {
    // An icon without alpha keeps its transparency in the mask: a set mask
    // bit is a transparent pixel.
    std::vector<std::uint32_t> maskPixels;
    const bool maskRead = mask && ReadBitmap(mask.get(), result.width, result.height, maskPixels);
    for (std::size_t i = 0; i < result.pixels.size(); ++i) {
      const bool transparent = maskRead && (maskPixels[i] & 0x00FFFFFFu) != 0;
      result.pixels[i] = transparent ? 0u : (result.pixels[i] | 0xFF000000u);
    }
  }
  return result;
}

bool IsShortcut(const std::filesystem::path& path) {
  std::wstring extension = path.extension().native();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  return extension == L".lnk";
}

}  // namespace

std::optional<ProgramIcon> ProgramIconOf(const std::filesystem::path& program) {
  IconSource source{program.native(), 0};
  if (IsShortcut(program)) {
    auto fromShortcut = ShortcutIconSource(program);
    if (!fromShortcut) return std::nullopt;
    source = std::move(*fromShortcut);
  }
  HICON large = nullptr;
  if (SHDefExtractIconW(source.file.c_str(), source.index, 0, &large, nullptr, kIconSize) != S_OK || large == nullptr) {
    return std::nullopt;
  }
  IconHandle icon(large);
  return Pixels(icon.get());
}

}  // namespace kelvo::platform
