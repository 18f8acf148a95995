#pragma once
// The information and player pages of the function window: borderless
// windows over its page area that show the maker's web pages.
//
// The page shipped with the program ("pages/home.html", the default) is
// shown as rich text. The browser engine starts only when a page with a web
// address (http or https) is first shown: it costs a few hundred megabytes
// and most of a second, while the program mostly idles in the tray. Until
// that address has loaded, and whenever it cannot be loaded (no network,
// an unknown host, an HTTP error), the shipped page is shown under a line
// that says what happened, with a button that tries again; the panel is
// never left empty. When the engine cannot start at all (its module or
// helper program is missing, the system refuses its sandbox) the line says
// why. Links to another site open in the user's browser and the page stays.
// Builds without a browser engine (the Windows build) offer a configured
// web address as a link.

#include <QRectF>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

class QLabel;
class QTextBrowser;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}

class TWebPage : public QWidget {
  Q_OBJECT

 public:
  // `address` is the page's address as the settings give it (empty when
  // none); `name` is the object name of the page (its views add "View").
  TWebPage(const std::filesystem::path& programFolder, const std::string& address, const QString& name,
           QWidget* parent);
  ~TWebPage() override;

  // The rectangle in the parent that each showing places the page at.
  void setR(const QRectF& r) { r_ = r; }
  QRectF R() const { return r_; }

  // The page's address: its configured http(s) address, otherwise the
  // shipped page "pages/home.html" of the program folder, so that a first
  // start without network still shows something useful.
  const QUrl& startUrl() const { return startUrl_; }

  // Whether this build has the browser engine.
  static bool EngineBuilt();
  // Whether any page of this process has loaded the engine's module.
  static bool EngineLoaded();
  // The module file the pages load instead of the one beside the program.
  static void UseEngineModule(const std::filesystem::path& file);

  // True once the browser engine's view exists (never without the engine).
  bool hasWebView() const { return engineView_ != nullptr; }
  // The address and title shown now (empty before anything is shown).
  QUrl shownUrl() const;
  QString shownTitle() const;
  // The line above the shipped page; empty while none is shown.
  QString notice() const;
  // The button on that line that loads the address again.
  skin::TBitmapStateButton* retryButton() const { return retry_; }

  // Opens an address of another site in the user's browser (http and https
  // only reach it). QDesktopServices by default; tests record instead.
  std::function<void(const QUrl&)> openExternal;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void StartEngine();
  // The shipped page under `line` (and `detail`, the system's own words);
  // with the retry button when trying again can help.
  void ShowShippedPage(const QString& line, const QString& detail, bool canRetry);
  void LoadFinished(bool ok, const QString& detail);
  void Retry();

  QRectF r_;
  QUrl startUrl_;
  QUrl shippedUrl_;
  bool started_ = false;
  QWidget* noticeBar_ = nullptr;
  QLabel* noticeText_ = nullptr;
  skin::TBitmapStateButton* retry_ = nullptr;
  QTextBrowser* shipped_ = nullptr;   // the rich-text view of the shipped page
  QWidget* engineBrowser_ = nullptr;  // from the module, a child of this page
  QObject* engineView_ = nullptr;     // its QWebEngineView
};

// The two pages differ only by name and address (the settings' "Info" and
// "Player").
class TfrmInfoPage final : public TWebPage {
  Q_OBJECT

 public:
  TfrmInfoPage(const std::filesystem::path& programFolder, const std::string& address, QWidget* parent);
};

class TfrmPlayerPage final : public TWebPage {
  Q_OBJECT

 public:
  TfrmPlayerPage(const std::filesystem::path& programFolder, const std::string& address, QWidget* parent);
};

}  // namespace kelvo
