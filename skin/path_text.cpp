#include "skin/path_text.h"

#include <QFile>
#include <type_traits>

namespace kelvo::skin {

namespace {

// A path's own text is UTF-16 where the system's paths are wide (Windows),
// else bytes in the system's file name encoding; path::native() says which.
template <class String>
QString FromNative(const String& text) {
  if constexpr (std::is_same_v<typename String::value_type, wchar_t>) {
    return QString::fromStdWString(text);
  } else {
    return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  }
}

}  // namespace

QString ToQString(const std::filesystem::path& path) { return FromNative(path.native()); }

}  // namespace kelvo::skin
