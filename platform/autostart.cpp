#include "platform/autostart.h"

#include "platform/unicode_text.h"
namespace kelvo::platform {

std::string RunCommand(const std::filesystem::path& program, std::string_view arguments) {
  std::string text = "\"" + PathToUtf8(program) + "\" ";
  text += arguments;
  return text;
}

std::string DesktopExecValue(const std::filesystem::path& program, std::string_view arguments) {
  // Inside a quoted Exec argument ", `, $ and \ take a backslash; the value as
  // a whole is a desktop-file string, where each backslash is written twice,
  // and % starts a field code unless doubled.
  std::string quoted = "\"";
  for (char c : PathToUtf8(program)) {
    switch (c) {
      case '"':
      case '`':
      case '$':
        quoted += "\\\\";
        quoted += c;
        break;
      case '\\':
        quoted += "\\\\\\\\";
        break;
      case '%':
        quoted += "%%";
        break;
      case '\n':
      case '\r':
        break;  // a line break would end the entry
      default:
        quoted += c;
    }
  }
  quoted += "\"";
  if (!arguments.empty()) {
    quoted += ' ';
    for (char c : arguments) {
      if (c != '\n' && c != '\r') quoted += c;
    }
  }
  return quoted;
}

}  // namespace kelvo::platform
