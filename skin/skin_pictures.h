#pragma once
// Pictures of the skin, looked up by name in the program folder's "skin"
// folder. A name@2x.png beside name.png is used on high-density screens.
// Each picture is read once per run and shared by every control that shows
// it; with a cache folder set, its decoded pixels are kept there for the
// next start (picture_cache.h).

#include <QPixmap>
#include <QString>
#include <filesystem>

namespace kelvo::skin {

// Folder the pictures are read from; set once at start.
void SetPictureFolder(const std::filesystem::path& folder);
std::filesystem::path PictureFolder();
// Folder the decoded pictures are kept in between runs; empty (the default)
// keeps none. Set once at start, after SetPictureFolder.
void SetPictureCacheFolder(const std::filesystem::path& folder);

// The picture `name` (without ".png"), or a null pixmap when it is missing.
QPixmap Picture(const QString& name);

// Loads a picture file, preferring its @2x sibling on high-density screens.
QPixmap LoadPicture(const QString& file);

// Writes the decoded pictures that the cache folder still lacks now. The
// program leaves this to a moment after the start (a first start should not
// wait for the writes); tests call it to look at the result.
void FlushPictureCache();

}  // namespace kelvo::skin
