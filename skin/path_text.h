#pragma once
// File system paths as Qt text, for showing them and for Qt's file classes.
// A Linux file name is bytes and need not be UTF-8 (scripts copied from a
// Chinese Windows disk are often named in GBK); the standard library's
// u16string() throws for such a name, which would end the program inside a
// window. Here an undecodable byte becomes a replacement character instead.

#include <QString>
#include <filesystem>

namespace kelvo::skin {

QString ToQString(const std::filesystem::path& path);

}  // namespace kelvo::skin
