#include "app/ui/web_page.h"

#include <QDesktopServices>
#include <QVBoxLayout>
#include <cmath>

#include "app/ui/settings_bridge.h"

#ifdef KELVO_WEBENGINE
#include <QShortcut>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#else
#include <QTextBrowser>
#endif

namespace kelvo {

namespace fs = std::filesystem;

namespace {

constexpr int kDesignWidth = 488;
constexpr int kDesignHeight = 281;

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl StartUrl(const fs::path& programFolder, const char* urlKey) {
  const QUrl configured(
      QString::fromStdString(shell::ReadSystemValue(programFolder, "LINKS", urlKey, std::string())).trimmed());
  if (IsWebAddress(configured)) return configured;
  return QUrl::fromLocalFile(QString::fromStdU16String((programFolder / "pages" / "home.html").u16string()));
}

}  // namespace

#ifdef KELVO_WEBENGINE

namespace {

const QUrl& BlankUrl() {
  static const QUrl blank(QStringLiteral("about:blank"));
  return blank;
}

// Same scheme and host: the page's own site, which the page may browse.
bool SameSite(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0;
}

// A page that asks the user nothing: the browser's dialogs (alert, confirm,
// prompt, file choice) are answered as if dismissed, and a link or script
// that leaves the page's site hands the address to the user's browser.
class TQuietPage final : public QWebEnginePage {
 public:
  TQuietPage(QWebEngineProfile* profile, QObject* parent, std::function<void(const QUrl&)> openExternal)
      : QWebEnginePage(profile, parent), openExternal_(std::move(openExternal)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // The program's own loads, reloads and a site's redirects go through;
    // frames inside the page may show other sites.
    if (!isMainFrame || type == NavigationTypeTyped || type == NavigationTypeReload || type == NavigationTypeRedirect ||
        type == NavigationTypeBackForward) {
      return true;
    }
    if (SameSite(url, this->url())) return true;
    if (IsWebAddress(url) && openExternal_) openExternal_(url);
    return false;
  }
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
  QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

 private:
  std::function<void(const QUrl&)> openExternal_;
};

}  // namespace

class TWebPage::TBrowser {
 public:
  explicit TBrowser(TWebPage& owner) : owner_(owner) {}

  // The engine starts at the first showing, on the page's first address.
  void Shown() {
    if (view_ != nullptr) return;
    // Off the record: nothing of the maker's pages (cookies, cache) is kept
    // on disk, least of all in the program folder.
    profile_ = std::make_unique<QWebEngineProfile>();
    view_ = std::make_unique<QWebEngineView>();
    view_->setObjectName(owner_.objectName() + QStringLiteral("View"));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setAcceptDrops(false);
    auto* page = new TQuietPage(profile_.get(), view_.get(), [this](const QUrl& url) {
      if (owner_.openExternal) owner_.openExternal(url);
    });
    QWebEngineSettings* settings = page->settings();
    // The empty page replaces a failure; the browser's own error page would
    // only flash before it.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // A page loading in a hidden tab must not take the keyboard.
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    page->setAudioMuted(true);
    QObject::connect(page, &QWebEnginePage::loadingChanged, page, [page](const QWebEngineLoadingInfo& info) {
      if (info.url() == BlankUrl()) {
        // Nothing to go back to from the empty page.
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) page->history()->clear();
        return;
      }
      if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) page->setUrl(BlankUrl());
    });
    QObject::connect(page, &QWebEnginePage::newWindowRequested, page, [this](QWebEngineNewWindowRequest& request) {
      // No window of its own: the address goes to the user's browser.
      if (IsWebAddress(request.requestedUrl()) && owner_.openExternal) owner_.openExternal(request.requestedUrl());
    });
    QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                     [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                       page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                     });
    QObject::connect(page, &QWebEnginePage::fullScreenRequested, page,
                     [](QWebEngineFullScreenRequest request) { request.reject(); });
    QObject::connect(page, &QWebEnginePage::fileSystemAccessRequested, page,
                     [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    QObject::connect(page, &QWebEnginePage::registerProtocolHandlerRequested, page,
                     [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    view_->setPage(page);
    // F5 reloads what is shown; there are no other navigation keys.
    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), view_.get());
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(reload, &QShortcut::activated, page, [page] { page->triggerAction(QWebEnginePage::Reload); });

    owner_.layout()->addWidget(view_.get());
    view_->show();
    page->setUrl(owner_.startUrl());
  }

  bool hasWebView() const { return view_ != nullptr; }
  QUrl url() const { return view_ != nullptr ? view_->url() : QUrl(); }
  QString title() const { return view_ != nullptr ? view_->title() : QString(); }

 private:
  TWebPage& owner_;
  // The profile outlives the view and its page (members go in reverse order).
  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<QWebEngineView> view_;
};

#else

// Without a browser engine: the shipped page as rich text, its links opened
// in the user's browser. A configured web address is offered as a link
// instead of being fetched here.
class TWebPage::TBrowser {
 public:
  explicit TBrowser(TWebPage& owner) : view_(new QTextBrowser(&owner)) {
    view_->setObjectName(owner.objectName() + QStringLiteral("View"));
    view_->setOpenLinks(false);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setStyleSheet(QStringLiteral("QTextBrowser { background: #172233; color: #e8eef4; padding: 24px; }"));
    QObject::connect(view_, &QTextBrowser::anchorClicked, view_, [&owner](const QUrl& url) {
      if (IsWebAddress(url) && owner.openExternal) owner.openExternal(url);
    });
    const QUrl& start = owner.startUrl();
    if (start.isLocalFile()) {
      view_->setSource(start);
    } else {
      view_->setHtml(QStringLiteral("<p>在浏览器中打开：<a style=\"color:#2ec4d6\" href=\"%1\">%2</a></p>")
                         .arg(start.toString(QUrl::FullyEncoded), start.toDisplayString().toHtmlEscaped()));
    }
    owner.layout()->addWidget(view_);
  }

  void Shown() {}
  bool hasWebView() const { return false; }
  QUrl url() const { return view_->source(); }
  QString title() const { return view_->documentTitle(); }

 private:
  QTextBrowser* view_;  // a child of the page
};

#endif

TWebPage::TWebPage(const fs::path& programFolder, const char* urlKey, const QString& name, QWidget* parent)
    : QWidget(parent), startUrl_(StartUrl(programFolder, urlKey)) {
  setObjectName(name);
  openExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  resize(kDesignWidth, kDesignHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = std::make_unique<TBrowser>(*this);
}

// The browser goes before the widget's children (the engine's view and page
// before their profile).
TWebPage::~TWebPage() { browser_.reset(); }

bool TWebPage::EngineBuilt() {
#ifdef KELVO_WEBENGINE
  return true;
#else
  return false;
#endif
}

bool TWebPage::hasWebView() const { return browser_->hasWebView(); }
QUrl TWebPage::shownUrl() const { return browser_->url(); }
QString TWebPage::shownTitle() const { return browser_->title(); }

void TWebPage::showEvent(QShowEvent* event) {
  if (r_.isValid()) {
    setGeometry(static_cast<int>(std::lround(r_.left())), static_cast<int>(std::lround(r_.top())),
                static_cast<int>(std::lround(r_.width())), static_cast<int>(std::lround(r_.height())));
  }
  raise();
  browser_->Shown();
  QWidget::showEvent(event);
}

TfrmInfoPage::TfrmInfoPage(const fs::path& programFolder, QWidget* parent)
    : TWebPage(programFolder, "Info", QStringLiteral("frmInfoPage"), parent) {}

TfrmPlayerPage::TfrmPlayerPage(const fs::path& programFolder, QWidget* parent)
    : TWebPage(programFolder, "Player", QStringLiteral("frmPlayerPage"), parent) {}

}  // namespace kelvo
