#pragma once
// Pictures of the skin, looked up by name in the program folder's "skin"
// folder. A name@2x.png beside name.png is used on high-density screens.

#include <QPixmap>
#include <QString>
#include <filesystem>

namespace kelvo::skin {

// Folder the pictures are read from; set once at start.
void SetPictureFolder(const std::filesystem::path& folder);
std::filesystem::path PictureFolder();

// The picture `name` (without ".png"), or a null pixmap when it is missing.
QPixmap Picture(const QString& name);

// Loads a picture file, preferring its @2x sibling on high-density screens.
QPixmap LoadPicture(const QString& file);

}  // namespace kelvo::skin
