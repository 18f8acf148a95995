#include "translations/core_texts.h"

#include <QCoreApplication>
#include <array>

namespace kelvo {

namespace {

// The context under which the translation file keeps these texts.
constexpr const char* kContext = "CoreText";

// Every text of the core that a window may show. A new message of the core
// needs its line here and its English in kelvo_en.ts.
constexpr std::array kTexts = {
    // engine/output/key_mouse.cpp: the output library's driver
    QT_TRANSLATE_NOOP("CoreText", "Driver:缺少驱动程序"),
    QT_TRANSLATE_NOOP("CoreText", "Driver:安装驱动出错"),
    QT_TRANSLATE_NOOP("CoreText", "Driver:打开键盘错误"),
    QT_TRANSLATE_NOOP("CoreText", "Driver:打开鼠标错误"),
    // engine/script/script_codec.cpp
    QT_TRANSLATE_NOOP("CoreText", "Script:脚本文件不存在"),
    QT_TRANSLATE_NOOP("CoreText", "Script:无法读取脚本文件"),
    QT_TRANSLATE_NOOP("CoreText", "Script:不是脚本文件"),
    QT_TRANSLATE_NOOP("CoreText", "Script:脚本文件已加密"),
    QT_TRANSLATE_NOOP("CoreText", "Script:脚本文件不完整"),
    QT_TRANSLATE_NOOP("CoreText", "Script:无法保存脚本文件"),
    // engine/joy_control_sets.cpp, followed by a path or a name
    QT_TRANSLATE_NOOP("CoreText", "脚本路径不在脚本文件夹内："),
    QT_TRANSLATE_NOOP("CoreText", "当前的脚本是："),
    // engine/device: opening the controller; engine/joy_manager.h before them
    QT_TRANSLATE_NOOP("CoreText", "检测到手柄，但无法打开它："),
    QT_TRANSLATE_NOOP("CoreText", "创建游戏控制器失败"),
    QT_TRANSLATE_NOOP("CoreText", "无法创建力反馈设备, 继续创建普通设备"),
    QT_TRANSLATE_NOOP("CoreText", "无法创建普通设备"),
    QT_TRANSLATE_NOOP("CoreText", "无法设置合作级别"),
    QT_TRANSLATE_NOOP("CoreText", "无法设置数据格式"),
    // platform/foreground_window_*: why the game in front cannot be followed
    QT_TRANSLATE_NOOP("CoreText", "Wayland 下无法得知前台窗口"),
    QT_TRANSLATE_NOOP("CoreText", "没有 X 显示，无法得知前台窗口"),
    QT_TRANSLATE_NOOP("CoreText", "无法连接 X 显示"),
    QT_TRANSLATE_NOOP("CoreText", "系统资源不足"),
    QT_TRANSLATE_NOOP("CoreText", "已在跟随前台窗口"),
    QT_TRANSLATE_NOOP("CoreText", "系统拒绝了前台窗口的通知"),
    // platform/global_hotkeys_*: why the desktop has no global hot keys
    QT_TRANSLATE_NOOP("CoreText", "Wayland 下无法使用全局热键"),
    QT_TRANSLATE_NOOP("CoreText", "没有 X 显示，无法使用全局热键"),
    // x360/virtual360_pad.h
    QT_TRANSLATE_NOOP("CoreText",
                      "虚拟360手柄需要 /dev/uinput 的写权限, 游戏照常启动但看不到360手柄。授权: 安装本程序的 udev 规则 "
                      "70-kelvo-uinput.rules, 执行 sudo modprobe uinput, 然后重新登录"),
    // app/driver_route_hint.h: the sentences of the closed driver route's hint
    QT_TRANSLATE_NOOP("CoreText", "驱动通道未打开 (/dev/uinput 不可写), 已改用 XTest。"),
    QT_TRANSLATE_NOOP("CoreText", "Wayland 下需要它: XTest 只送达 X11 程序。"),
    QT_TRANSLATE_NOOP("CoreText", "打开: sudo modprobe uinput && sudo udevadm trigger, 或重新登录。"),
    QT_TRANSLATE_NOOP("CoreText", "打开:"),
    QT_TRANSLATE_NOOP(
        "CoreText",
        "打开: 把本程序的 udev 规则 70-kelvo-uinput.rules 复制到 /etc/udev/rules.d/, 再执行 sudo modprobe "
        "uinput && sudo udevadm trigger"),
    // editor/slot_caption.cpp: what a mapping slot does, some followed by a
    // script's name or path or by a pause's length
    QT_TRANSLATE_NOOP("CoreText", "模拟鼠标"),
    QT_TRANSLATE_NOOP("CoreText", "切换脚本"),
    QT_TRANSLATE_NOOP("CoreText", "鼠标↑"),
    QT_TRANSLATE_NOOP("CoreText", "鼠标↓"),
    QT_TRANSLATE_NOOP("CoreText", "鼠标←"),
    QT_TRANSLATE_NOOP("CoreText", "鼠标→"),
    QT_TRANSLATE_NOOP("CoreText", "鼠标左键"),
    QT_TRANSLATE_NOOP("CoreText", "鼠标右键"),
    QT_TRANSLATE_NOOP("CoreText", "鼠标中键"),
    QT_TRANSLATE_NOOP("CoreText", "切换："),
    QT_TRANSLATE_NOOP("CoreText", "切换脚本："),
    QT_TRANSLATE_NOOP("CoreText", "暂停："),
    QT_TRANSLATE_NOOP("CoreText", "自动连击"),
    // engine/slot_table.cpp: the slots' captions
    QT_TRANSLATE_NOOP("CoreText", "左摇杆 up"),
    QT_TRANSLATE_NOOP("CoreText", "左摇杆 down"),
    QT_TRANSLATE_NOOP("CoreText", "左摇杆 left"),
    QT_TRANSLATE_NOOP("CoreText", "左摇杆 right"),
    QT_TRANSLATE_NOOP("CoreText", "右摇杆 left"),
    QT_TRANSLATE_NOOP("CoreText", "右摇杆 right"),
    QT_TRANSLATE_NOOP("CoreText", "右摇杆 up"),
    QT_TRANSLATE_NOOP("CoreText", "右摇杆 down"),
    QT_TRANSLATE_NOOP("CoreText", "方向键 up"),
    QT_TRANSLATE_NOOP("CoreText", "方向键 right"),
    QT_TRANSLATE_NOOP("CoreText", "方向键 down"),
    QT_TRANSLATE_NOOP("CoreText", "方向键 left"),
    QT_TRANSLATE_NOOP("CoreText", "1号按键"),
    QT_TRANSLATE_NOOP("CoreText", "2号按键"),
    QT_TRANSLATE_NOOP("CoreText", "3号按键"),
    QT_TRANSLATE_NOOP("CoreText", "4号按键"),
    QT_TRANSLATE_NOOP("CoreText", "5号按键"),
    QT_TRANSLATE_NOOP("CoreText", "6号按键"),
    QT_TRANSLATE_NOOP("CoreText", "7号按键"),
    QT_TRANSLATE_NOOP("CoreText", "8号按键"),
    QT_TRANSLATE_NOOP("CoreText", "9号按键"),
    QT_TRANSLATE_NOOP("CoreText", "10号按键"),
    QT_TRANSLATE_NOOP("CoreText", "11号按键"),
    QT_TRANSLATE_NOOP("CoreText", "12号按键"),
};

QString Translate(const char* text) { return QCoreApplication::translate(kContext, text); }

// The stores' failures: the English words they report in (the words of the
// Windows profile functions' callers), each with its text in the table's
// language; %1 is the path or name that follows the words.
struct TFailureWords {
  std::string_view english;
  std::string_view suffix;  // what follows %1 in the English, if anything
  const char* text;
};
constexpr TFailureWords kFailures[] = {
    {"Unable to write to ", "", QT_TRANSLATE_NOOP("CoreText", "无法写入 %1")},
    {"cannot create the key file ", "", QT_TRANSLATE_NOOP("CoreText", "无法创建密码钥匙文件 %1")},
    {"cannot write the key file ", "", QT_TRANSLATE_NOOP("CoreText", "无法写入密码钥匙文件 %1")},
    {"the key file ", " cannot be used", QT_TRANSLATE_NOOP("CoreText", "密码钥匙文件 %1 无法使用")},
    {"the key file ", " is damaged", QT_TRANSLATE_NOOP("CoreText", "密码钥匙文件 %1 已损坏")},
    {"no config folder for the current user", "", QT_TRANSLATE_NOOP("CoreText", "当前用户没有配置文件夹")},
    {"libsodium cannot start", "", QT_TRANSLATE_NOOP("CoreText", "加密库 libsodium 无法启动")},
};

bool EndsWithColon(std::string_view text) { return text.ends_with("：") || text.ends_with(':'); }

// Whether `text` is `known` with a variable tail: after a fixed part that
// ends in a colon, or after a whole sentence and a space (the script
// reader's reasons are followed by the file's path).
bool StartsWithFixedPart(std::string_view text, std::string_view known) {
  if (!text.starts_with(known) || text.size() == known.size()) return false;
  return EndsWithColon(known) || text[known.size()] == ' ';
}

}  // namespace

QString ShowFailureDetail(std::string_view utf8) {
  for (const TFailureWords& words : kFailures) {
    if (!utf8.starts_with(words.english)) continue;
    std::string_view rest = utf8.substr(words.english.size());
    if (!words.suffix.empty()) {
      if (!rest.ends_with(words.suffix)) continue;
      rest.remove_suffix(words.suffix.size());
    }
    const QString text = Translate(words.text);
    return text.contains(QLatin1String("%1"))
               ? text.arg(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size())))
               : text;
  }
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ShowText(std::string_view utf8) {
  // The whole text first; then the longest fixed part it starts with.
  const char* best = nullptr;
  std::size_t bestSize = 0;
  for (const char* entry : kTexts) {
    const std::string_view known(entry);
    if (known == utf8) return Translate(entry);
    if (known.size() > bestSize && StartsWithFixedPart(utf8, known)) {
      best = entry;
      bestSize = known.size();
    }
  }
  const QString tail = QString::fromUtf8(utf8.data() + bestSize, static_cast<qsizetype>(utf8.size() - bestSize));
  return best != nullptr ? Translate(best) + tail : tail;
}

}  // namespace kelvo
