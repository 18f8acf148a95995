#pragma once
// The entry point of the browser engine's module (kelvo_web_engine beside
// the program, or in lib/kelvo of an installation). The web pages load it
// the first time one of them is shown: a program linked with Qt WebEngine
// sets up a shared OpenGL context and its graphics libraries at start, some
// 80 MB more while idle in the tray, even if no page is ever opened.

#include <QUrl>
#include <QWidget>

namespace kelvo {

// Makes the browser as a child of `parent` filling it, and starts loading
// `start`. `openExternal(context, url)` receives the addresses the page
// sends to the user's browser. The browser's QWebEngineView is named
// `parent`'s object name + "View"; its "url" and "title" properties tell
// what it shows.
using TMakeWebView = QWidget* (*)(QWidget* parent, const QUrl* start, void (*openExternal)(void*, const QUrl*),
                                  void* context);
inline constexpr char kMakeWebViewSymbol[] = "KelvoMakeWebView";

}  // namespace kelvo
