#pragma once
// Decoded pictures kept on disk, so that a start reads the skin's pixels
// instead of unpacking every PNG again (the main window's background alone
// costs more to decode than the rest of its controls to make).
//
// A cache file holds one picture's pixels as the program uses them, with the
// size and a hash of the PNG file they came from and a hash of the pixels.
// It is taken only when all of that still holds: a picture replaced by an
// upgrade, a cut-off or damaged cache file, one from another build of the
// cache format all read as missing, and the PNG is decoded as before.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <cstdint>

namespace kelvo::skin {

// A 64-bit hash of `bytes`: tells one file's content from another's (and a
// damaged copy from the original), nothing more.
std::uint64_t PictureHash(QByteArrayView bytes);

// The picture stored in `cacheFile` for a source file whose bytes are
// `source`; a null image when the file is missing, stale or damaged.
QImage ReadCachedPicture(const QString& cacheFile, QByteArrayView source);

// Stores `image` (decoded from `source`) in `cacheFile`, creating its folder.
// The file appears whole or not at all (written beside it, then renamed);
// false when it could not be written, which only costs the next start a
// decode.
bool WriteCachedPicture(const QString& cacheFile, QByteArrayView source, const QImage& image);

// Decodes the bytes of a picture file named `fileName` (its suffix names
// the format; a PNG is read without asking Qt's image plugins, which would
// all be loaded to be asked whether they know it).
QImage DecodePicture(const QByteArray& bytes, const QString& fileName);

}  // namespace kelvo::skin
