#include "web/ui/web_page.h"

#include <QDesktopServices>
#include <QVBoxLayout>
#include <cmath>

#include "skin/path_text.h"

#ifdef KELVO_WEBENGINE
#include <QCoreApplication>
#include <QLibrary>

#include "platform/program_folder.h"
#include "web/ui/web_engine_module.h"
#else
#include <QTextBrowser>

#include "skin/colors.h"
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

QUrl StartUrl(const fs::path& programFolder, const std::string& address) {
  const QUrl configured(QString::fromStdString(address).trimmed());
  if (IsWebAddress(configured)) return configured;
  return QUrl::fromLocalFile(skin::ToQString(programFolder / "pages" / "home.html"));
}

}  // namespace

#ifdef KELVO_WEBENGINE

// The engine lives in a module beside the program, loaded at the first
// showing (see web_engine_module.h). A missing module leaves the page empty.
class TWebPage::TBrowser {
 public:
  explicit TBrowser(TWebPage& owner) : owner_(owner) {}

  void Shown() {
    if (tried_) return;
    tried_ = true;
    const std::filesystem::path programBinaries(QCoreApplication::applicationDirPath().toStdU16String());
    const std::filesystem::path folder = platform::LibraryFolder(programBinaries, KELVO_WEB_ENGINE_FILE);
    QLibrary module(skin::ToQString(folder / KELVO_WEB_ENGINE_FILE));
    const auto make = reinterpret_cast<TMakeWebView>(module.resolve(kMakeWebViewSymbol));
    if (make == nullptr) {
      qWarning("web page: %s", qUtf8Printable(module.errorString()));
      return;
    }
    // The module stays loaded for the rest of the run (QLibrary unloads
    // only when asked).
    auto openExternal = [](void* context, const QUrl* url) {
      auto* page = static_cast<TWebPage*>(context);
      if (page->openExternal) page->openExternal(*url);
    };
    browser_ = make(&owner_, &owner_.startUrl(), openExternal, &owner_);
    owner_.layout()->addWidget(browser_);
    browser_->show();
    view_ = owner_.findChild<QObject*>(owner_.objectName() + QStringLiteral("View"));
  }

  bool hasWebView() const { return view_ != nullptr; }
  QUrl url() const { return view_ != nullptr ? view_->property("url").toUrl() : QUrl(); }
  QString title() const { return view_ != nullptr ? view_->property("title").toString() : QString(); }

 private:
  TWebPage& owner_;
  bool tried_ = false;
  QWidget* browser_ = nullptr;  // a child of the page, from the module
  QObject* view_ = nullptr;     // its QWebEngineView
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
    view_->setStyleSheet(skin::Sheet(u"QTextBrowser { background: $background; color: $text; padding: 24px; }"));
    QObject::connect(view_, &QTextBrowser::anchorClicked, view_, [&owner](const QUrl& url) {
      if (IsWebAddress(url) && owner.openExternal) owner.openExternal(url);
    });
    const QUrl& start = owner.startUrl();
    if (start.isLocalFile()) {
      view_->setSource(start);
    } else {
      view_->setHtml(skin::Sheet(u"<p>%1<a style=\"color:$accent\" href=\"%2\">%3</a></p>")
                         .arg(TWebPage::tr("在浏览器中打开：").toHtmlEscaped(), start.toString(QUrl::FullyEncoded),
                              start.toDisplayString().toHtmlEscaped()));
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

TWebPage::TWebPage(const fs::path& programFolder, const std::string& address, const QString& name, QWidget* parent)
    : QWidget(parent), startUrl_(StartUrl(programFolder, address)) {
  setObjectName(name);
  openExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  resize(kDesignWidth, kDesignHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = std::make_unique<TBrowser>(*this);
}

TWebPage::~TWebPage() = default;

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

TfrmInfoPage::TfrmInfoPage(const fs::path& programFolder, const std::string& address, QWidget* parent)
    : TWebPage(programFolder, address, QStringLiteral("frmInfoPage"), parent) {}

TfrmPlayerPage::TfrmPlayerPage(const fs::path& programFolder, const std::string& address, QWidget* parent)
    : TWebPage(programFolder, address, QStringLiteral("frmPlayerPage"), parent) {}

}  // namespace kelvo
