#pragma once
// The entry points of the browser engine's module (kelvo_web_engine beside
// the program, or in lib/kelvo of an installation). The web pages load it
// the first time one of them shows a web address: a program linked with Qt
// WebEngine sets up a shared OpenGL context and its graphics libraries at
// start, some 80 MB more while idle in the tray, even if no page is ever
// opened, and the engine's helper processes add some 200 MB more.

#include <QString>
#include <QUrl>
#include <QWidget>

namespace kelvo {

// What the engine tells the page that made it. Each hook may be null.
struct TWebViewHooks {
  void* context = nullptr;
  // An address that the page sends to the user's browser.
  void (*openExternal)(void* context, const QUrl* url) = nullptr;
  // The end of a load of the page (not of its frames): `ok`, or why not in
  // the engine's own words (an HTTP status as "HTTP 404"); also when the
  // engine's page process ended unexpectedly.
  void (*loadFinished)(void* context, bool ok, const QString* detail) = nullptr;
};

// Why the engine cannot start in this process, checked before anything of
// it starts (a helper program it cannot find ends the whole process from
// inside the engine): kWebEngineReady, or a problem with the place it was
// looked for in `where`.
inline constexpr int kWebEngineReady = 0;
inline constexpr int kWebEngineHelperMissing = 1;
using TWebEngineProblem = int (*)(QString* where);
inline constexpr char kWebEngineProblemSymbol[] = "KelvoWebEngineProblem";

// Makes the browser as a child of `parent` filling it, and starts loading
// `start`. `withoutSandbox` starts the engine without Chromium's sandbox (the
// one way it starts for the administrator's account); it counts only for
// the first browser of the process, which starts the engine. The browser's
// QWebEngineView is named `parent`'s object name + "View"; its "url" and
// "title" properties tell what it shows, and setting "url" loads again.
using TMakeWebView = QWidget* (*)(QWidget* parent, const QUrl* start, const TWebViewHooks* hooks, bool withoutSandbox);
inline constexpr char kMakeWebViewSymbol[] = "KelvoMakeWebView";

}  // namespace kelvo
