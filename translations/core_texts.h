#pragma once
// The windows' one door to the texts of the Qt-free core: messages it
// reports through OnMessage, the reasons the platform layer gives, and the
// captions of its tables. The core keeps them in Chinese; a window shows
// them through ShowText, which gives their translation in the language of
// the run. One table (core_texts.cpp) lists them for the translation tools.

#include <QString>
#include <string_view>

namespace kelvo {

// The translation of `utf8` when the table knows it, else the text as it
// is. A text that starts with a known fixed part ending in a colon (a
// script's name after "当前的脚本是："), or with a known sentence and a space
// (a script's path after "Script:不是脚本文件"), keeps its variable tail as
// it is.
QString ShowText(std::string_view utf8);

// A failure's detail as the program's stores word it, in the language of
// the run: "Unable to write to <path>" (a reason of the system after it
// stays as the system gave it) and the password store's reasons. Any other
// text, the system's own, is shown as it is.
QString ShowFailureDetail(std::string_view utf8);

}  // namespace kelvo
