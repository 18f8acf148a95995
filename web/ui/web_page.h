#pragma once
// The information and player pages of the function window: borderless
// windows over its page area that show the maker's web pages. They exist
// from the start, but the browser engine inside is made the first time a
// page is shown: it costs a few hundred megabytes and most of a second,
// while the program mostly idles in the tray without ever opening them.
//
// A page that fails to load (a network failure or an HTTP error status) is
// replaced by an empty page, without retry or message. Links to another
// site open in the user's browser and the page stays. Builds without a
// browser engine (the Windows build) show the shipped page as rich text and
// offer a configured web address as a link.

#include <QRectF>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kelvo {

class TWebPage : public QWidget {
  Q_OBJECT

 public:
  // `address` is the page's address as the settings give it (empty when
  // none); `name` is the object name of the page (its view adds "View").
  TWebPage(const std::filesystem::path& programFolder, const std::string& address, const QString& name,
           QWidget* parent);
  ~TWebPage() override;

  // The rectangle in the parent that each showing places the page at.
  void setR(const QRectF& r) { r_ = r; }
  QRectF R() const { return r_; }

  // The page's first address: its configured http(s) address, otherwise the
  // shipped page "pages/home.html" of the program folder, so that a first
  // start without network still shows something useful.
  const QUrl& startUrl() const { return startUrl_; }

  // Whether this build has the browser engine.
  static bool EngineBuilt();
  // True once the browser engine's view exists (never without the engine).
  bool hasWebView() const;
  // The address and title shown now (empty before anything is shown).
  QUrl shownUrl() const;
  QString shownTitle() const;

  // Opens an address of another site in the user's browser (http and https
  // only reach it). QDesktopServices by default; tests record instead.
  std::function<void(const QUrl&)> openExternal;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class TBrowser;

  QRectF r_;
  QUrl startUrl_;
  std::unique_ptr<TBrowser> browser_;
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
