// The browser of the web pages, in a module of its own (see
// web/ui/web_engine_module.h): a page that asks the user nothing and keeps
// nothing on disk.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "web/ui/web_engine_module.h"

// Qt's own hook for the context that Qt WebEngine shares its textures
// through; a program linked with Qt WebEngine gets it at start.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();

namespace kelvo {

namespace {

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Same scheme and host: the page's own site, which the page may browse.
bool SameSite(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0;
}

using TOpenExternal = std::function<void(const QUrl&)>;
using TLoadFinished = std::function<void(bool ok, const QString& detail)>;

// A page that asks the user nothing: the browser's dialogs (alert, confirm,
// prompt, file choice) are answered as if dismissed, and a link or script
// that leaves the page's site hands the address to the user's browser.
class TQuietPage final : public QWebEnginePage {
 public:
  TQuietPage(QWebEngineProfile* profile, QObject* parent, TOpenExternal openExternal)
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
    if (IsWebAddress(url)) openExternal_(url);
    return false;
  }
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
  QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

 private:
  TOpenExternal openExternal_;
};

// The view with its profile, which must outlive the view's page.
class TBrowser final : public QWidget {
 public:
  TBrowser(QWidget* parent, TOpenExternal openExternal, TLoadFinished loadFinished)
      // Off the record: nothing of the maker's pages (cookies, cache) is
      // kept on disk, least of all in the program folder.
      : QWidget(parent), profile_(std::make_unique<QWebEngineProfile>()), view_(std::make_unique<QWebEngineView>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_->setObjectName(parent->objectName() + QStringLiteral("View"));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setAcceptDrops(false);
    auto* page = new TQuietPage(profile_.get(), view_.get(), openExternal);
    QWebEngineSettings* settings = page->settings();
    // The page that asked for the browser says what went wrong, in the
    // program's language and with a way to try again; the browser's own
    // error page would only flash before it.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // A page loading in a hidden tab must not take the keyboard.
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    page->setAudioMuted(true);
    QObject::connect(page, &QWebEnginePage::loadingChanged, page, [loadFinished](const QWebEngineLoadingInfo& info) {
      if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        loadFinished(true, {});
      } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        // Any failure, an HTTP error status included.
        loadFinished(false, info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                ? QStringLiteral("HTTP %1").arg(info.errorCode())
                                : info.errorString());
      }
    });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, page,
                     [loadFinished](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                       if (status == QWebEnginePage::NormalTerminationStatus) return;
                       loadFinished(false, QStringLiteral("render process ended (status %1, exit code %2)")
                                               .arg(static_cast<int>(status))
                                               .arg(exitCode));
                     });
    QObject::connect(page, &QWebEnginePage::newWindowRequested, page,
                     [openExternal](QWebEngineNewWindowRequest& request) {
                       // No window of its own: the address goes to the user's browser.
                       if (IsWebAddress(request.requestedUrl())) openExternal(request.requestedUrl());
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
    layout->addWidget(view_.get());
  }
  QWebEnginePage* page() const { return view_->page(); }

 private:
  // The profile outlives the view and its page (members go in reverse order).
  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<QWebEngineView> view_;
};

// Sets an environment variable for as long as it lives, then puts back what
// was there: the engine reads it once, when it starts, and programs that
// this one starts later (games) must not inherit it.
class TScopedEnvironment final {
 public:
  TScopedEnvironment(const char* name, const QByteArray& value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) before_ = qgetenv(name);
    qputenv(name, value);
  }
  ~TScopedEnvironment() {
    if (before_) {
      qputenv(name_, *before_);
    } else {
      qunsetenv(name_);
    }
  }
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> before_;
};

}  // namespace

}  // namespace kelvo

extern "C" Q_DECL_EXPORT int KelvoWebEngineProblem(QString* where) {
  // Where the engine looks for its helper program, in its order: the
  // variable alone when set, else Qt's helper folder, then the program's
  // (named with ".exe" on Windows).
  QStringList candidates;
  if (const QString fromEnvironment = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH"); !fromEnvironment.isEmpty()) {
    candidates << fromEnvironment;
  } else {
    const QString helper = QStringLiteral("/QtWebEngineProcess");
    candidates << QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + helper
               << QCoreApplication::applicationDirPath() + helper;
  }
  for (const QString& candidate : candidates) {
    if (QFileInfo::exists(candidate) || QFileInfo::exists(candidate + QStringLiteral(".exe"))) {
      return kelvo::kWebEngineReady;
    }
  }
  if (where != nullptr) *where = candidates.join(QStringLiteral(", "));
  return kelvo::kWebEngineHelperMissing;
}

extern "C" Q_DECL_EXPORT QWidget* KelvoMakeWebView(QWidget* parent, const QUrl* start,
                                                   const kelvo::TWebViewHooks* hooks, bool withoutSandbox) {
  if (qt_gl_global_share_context() == nullptr) {
    // Made now, on the first showing, instead of at every start; it lives
    // with the application.
    auto* shared = new QOpenGLContext(QCoreApplication::instance());
    shared->create();
    qt_gl_set_global_share_context(shared);
  }
  const kelvo::TWebViewHooks h = hooks != nullptr ? *hooks : kelvo::TWebViewHooks{};
  auto openExternal = [h](const QUrl& url) {
    if (h.openExternal != nullptr) h.openExternal(h.context, &url);
  };
  auto loadFinished = [h](bool ok, const QString& detail) {
    if (h.loadFinished != nullptr) h.loadFinished(h.context, ok, &detail);
  };
  // The first profile starts the engine, which reads the sandbox choice then.
  std::optional<kelvo::TScopedEnvironment> noSandbox;
  if (withoutSandbox) noSandbox.emplace("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
  auto* browser = new kelvo::TBrowser(parent, openExternal, loadFinished);
  noSandbox.reset();
  browser->page()->setUrl(*start);
  return browser;
}

static_assert(std::is_same_v<decltype(&KelvoMakeWebView), kelvo::TMakeWebView>);
static_assert(std::is_same_v<decltype(&KelvoWebEngineProblem), kelvo::TWebEngineProblem>);
