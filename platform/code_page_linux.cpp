// GBK conversions on Linux: glibc's iconv, under the name of the Windows code
// page (CP936), which also maps 0x80 to the euro sign as Windows does.

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/code_page_backend.h"
#include "platform/unicode_text.h"

namespace kelvo::platform::detail {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in`; at each sequence iconv cannot take, `onError` appends
  // its replacement and says how many input bytes to skip.
  template <typename OnError>
  std::string Run(std::string_view in, OnError onError) {
    std::string out;
    char buffer[4096];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    while (left > 0) {
      char* dst = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t rc = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      // EILSEQ or EINVAL (cut off at the end): replace and go on.
      const std::size_t skip = std::min(left, onError(out, std::string_view(src, left)));
      src += skip;
      left -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string GbkToUtf8(std::string_view bytes) {
  Converter converter("UTF-8", "CP936");
  if (!converter.ok()) return std::string(bytes);
  return converter.Run(bytes, [](std::string& out, std::string_view) {
    AppendUtf8(out, kReplacementCharacter);
    return std::size_t{1};
  });
}

std::string Utf8ToGbk(std::string_view text) {
  Converter converter("CP936", "UTF-8");
  if (!converter.ok()) return std::string(text);
  return converter.Run(text, [](std::string& out, std::string_view rest) {
    out.push_back('?');
    std::size_t pos = 0;
    NextCodePoint(rest, pos);
    return pos;
  });
}

}  // namespace kelvo::platform::detail
