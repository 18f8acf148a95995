/*
 * Shows a web address, or the page shipped with the program, and keeps something readable in the
 * panel meanwhile. The constructor fills the rich-text view without touching the engine; the first
 * showing of a page with a web address runs StartEngine, in builds that have it. The engine then
 * reports through hooks, and LoadFinished decides which of the two views is visible.
 * ShowShippedPage is the way back to the rich text from a failed start, a failed load or a retry.
 * The loaded flag and the module path are shared by the pages of the process.
 */
#include "web/ui/web_page.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cmath>

#include "skin/bitmap_state_button.h"
#include "skin/colors.h"
#include "skin/path_text.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"

#ifdef KELVO_WEBENGINE
#include <QLibrary>

#include "platform/browser_sandbox.h"
#include "platform/program_folder.h"
#include "web/ui/web_engine_module.h"
#endif

namespace kelvo {

namespace fs = std::filesystem;

namespace {

constexpr int kDesignWidth = 488;
constexpr int kDesignHeight = 281;

// The lines above the shipped page: what happened, in the program's
// language; the engine's or the system's own words follow on a line of
// their own.
const char* const kOpeningText = QT_TRANSLATE_NOOP("kelvo::TWebPage", "正在打开 %1 …");
const char* const kUnreachableText = QT_TRANSLATE_NOOP("kelvo::TWebPage", "无法打开网页 %1，下面是随程序提供的页面。");
const char* const kModuleMissingText =
    QT_TRANSLATE_NOOP("kelvo::TWebPage", "网页引擎无法加载，下面是随程序提供的页面。");
const char* const kHelperMissingText =
    QT_TRANSLATE_NOOP("kelvo::TWebPage", "找不到网页引擎的辅助程序，下面是随程序提供的页面。");
const char* const kNoSandboxText = QT_TRANSLATE_NOOP(
    "kelvo::TWebPage", "系统关闭了网页引擎的沙箱所需的用户命名空间，网页引擎不能启动，下面是随程序提供的页面。");

// Asks for a host as well as the scheme: "somehost/page" without a scheme is refused, because QUrl
// reads it as a path with no host. The same test decides whether a clicked link reaches the
// browser.
bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl ShippedUrl(const fs::path& programFolder) {
  return QUrl::fromLocalFile(skin::ToQString(programFolder / "pages" / "home.html"));
}

// An empty setting or another scheme, such as ftp, gives the shipped page, so startUrl_ is either
// a web address or that local file.
QUrl StartUrl(const fs::path& programFolder, const std::string& address) {
  const QUrl configured(QString::fromStdString(address).trimmed());
  if (IsWebAddress(configured)) return configured;
  return ShippedUrl(programFolder);
}

QString Translated(const char* text) { return QCoreApplication::translate("kelvo::TWebPage", text); }

bool engineLoaded = false;
fs::path& EngineModuleOverride() {
  static fs::path file;
  return file;
}

}  // namespace

TWebPage::TWebPage(const fs::path& programFolder, const std::string& address, const QString& name, QWidget* parent)
    : QWidget(parent), startUrl_(StartUrl(programFolder, address)), shippedUrl_(ShippedUrl(programFolder)) {
  setObjectName(name);
  openExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  resize(kDesignWidth, kDesignHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The line above the shipped page, hidden while there is nothing to say.
  noticeBar_ = new QWidget(this);
  noticeBar_->setObjectName(name + QStringLiteral("Notice"));
  noticeBar_->setAttribute(Qt::WA_StyledBackground);
  noticeBar_->setStyleSheet(skin::Sheet(u"QWidget#%1 { background: $panel; border-bottom: 1px solid $edge; }"
                                        "QLabel { color: $notice; font-size: 9pt; }")
                                .arg(noticeBar_->objectName()));
  auto* bar = new QHBoxLayout(noticeBar_);
  bar->setContentsMargins(12, 6, 12, 6);
  noticeText_ = new QLabel(noticeBar_);
  noticeText_->setObjectName(QStringLiteral("lblPageNotice"));
  noticeText_->setWordWrap(true);
  // The second line can carry words from the engine or the system; plain text keeps a "<" in them
  // from being read as markup.
  noticeText_->setTextFormat(Qt::PlainText);
  noticeText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bar->addWidget(noticeText_, 1);
  retry_ = skin::MakeTextButton(noticeBar_, "btnRetry", tr("重试"), QRect(0, 0, 68, 26));
  retry_->setFixedSize(68, 26);
  connect(retry_, &QAbstractButton::clicked, this, &TWebPage::Retry);
  bar->addWidget(retry_, 0, Qt::AlignVCenter);
  noticeBar_->hide();
  layout->addWidget(noticeBar_);

  // The shipped page, or a configured address offered as a link where no
  // engine can show it; its links go to the user's browser.
  shipped_ = new QTextBrowser(this);
  shipped_->setObjectName(name + QStringLiteral("View"));
  shipped_->setOpenLinks(false);
  shipped_->setContextMenuPolicy(Qt::NoContextMenu);
  shipped_->setFrameShape(QFrame::NoFrame);
  shipped_->setStyleSheet(skin::Sheet(u"QTextBrowser { background: $background; color: $text; padding: 24px; }"));
  connect(shipped_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (IsWebAddress(url) && openExternal) openExternal(url);
  });
  // The link is for an address this build has no engine for. With an engine, a web address starts
  // on the shipped file too, which stays visible while the address loads.
  if (IsWebAddress(startUrl_) && !EngineBuilt()) {
    // One arg() call with three values fills the places in a single pass. With chained calls, a
    // "%2F" in the encoded address could be taken for the place %2.
    shipped_->setHtml(skin::Sheet(u"<p>%1<a style=\"color:$accent\" href=\"%2\">%3</a></p>")
                          .arg(tr("在浏览器中打开：").toHtmlEscaped(), startUrl_.toString(QUrl::FullyEncoded),
                               startUrl_.toDisplayString().toHtmlEscaped()));
  } else if (QFileInfo::exists(shippedUrl_.toLocalFile())) {
    shipped_->setSource(shippedUrl_);
  } else {
    // The program folder lost its page: the name at least, never an empty panel.
    shipped_->setHtml(skin::Sheet(u"<h1 style=\"color:$accent\">Kelvo</h1>"));
  }
  layout->addWidget(shipped_, 1);
}

TWebPage::~TWebPage() = default;

bool TWebPage::EngineBuilt() {
#ifdef KELVO_WEBENGINE
  return true;
#else
  return false;
#endif
}

bool TWebPage::EngineLoaded() { return engineLoaded; }

void TWebPage::UseEngineModule(const fs::path& file) { EngineModuleOverride() = file; }

// isHidden() tells whether the browser itself was hidden, not whether it is on screen, so the
// answer holds while the whole page is out of sight.
QUrl TWebPage::shownUrl() const {
  if (engineBrowser_ != nullptr && !engineBrowser_->isHidden()) return engineView_->property("url").toUrl();
  return shipped_->source();
}

QString TWebPage::shownTitle() const {
  if (engineBrowser_ != nullptr && !engineBrowser_->isHidden()) return engineView_->property("title").toString();
  return shipped_->documentTitle();
}

QString TWebPage::notice() const { return noticeBar_->isHidden() ? QString() : noticeText_->text(); }

// The rectangle is applied again on each showing, rounded to whole pixels (left 10.5 becomes 11).
// Without a width or height it is not valid, and the geometry stays as it is.
void TWebPage::showEvent(QShowEvent* event) {
  if (r_.isValid()) {
    setGeometry(static_cast<int>(std::lround(r_.left())), static_cast<int>(std::lround(r_.top())),
                static_cast<int>(std::lround(r_.width())), static_cast<int>(std::lround(r_.height())));
  }
  raise();
  if (!started_) {
    // Set before the start and kept when it fails, so a missing module is not looked for at every
    // showing.
    started_ = true;
    // Only a web address needs the engine; the shipped page is already shown.
    if (IsWebAddress(startUrl_) && EngineBuilt()) StartEngine();
  }
  QWidget::showEvent(event);
}

// Also runs before the browser exists, from the early returns of StartEngine, hence the null test.
// An empty `detail` leaves a notice of one line.
void TWebPage::ShowShippedPage(const QString& line, const QString& detail, bool canRetry) {
  if (engineBrowser_ != nullptr) engineBrowser_->hide();
  shipped_->show();
  noticeText_->setText(detail.isEmpty() ? line : line + QLatin1Char('\n') + detail);
  retry_->setVisible(canRetry);
  noticeBar_->show();
}

// Can come more than once: when the engine's page process ends after a good load, the shipped page
// returns, and a good load after Retry hides it again.
void TWebPage::LoadFinished(bool ok, const QString& detail) {
  if (!ok) {
    ShowShippedPage(Translated(kUnreachableText).arg(startUrl_.host()), detail, true);
    return;
  }
  noticeBar_->hide();
  shipped_->hide();
  engineBrowser_->show();
}

// The opening line comes first and takes the button away during the load. Setting the address
// loads it again even if it has not changed, and LoadFinished gets the outcome.
void TWebPage::Retry() {
  if (engineView_ == nullptr) return;
  ShowShippedPage(Translated(kOpeningText).arg(startUrl_.host()), {}, false);
  engineView_->setProperty("url", startUrl_);
}

#ifdef KELVO_WEBENGINE

// Tests the sandbox, the module and the helper in turn before it makes the browser. Each early
// return leaves engineBrowser_ and engineView_ null, so the shipped page stays and Retry does
// nothing.
void TWebPage::StartEngine() {
  // The engine would end the whole program if it could not start its
  // sandbox: as root it runs without it (the one way Chromium runs there),
  // and where the system took away what the sandbox needs it is not started.
  const platform::BrowserSandbox sandbox = platform::BrowserSandboxSituation();
  if (sandbox == platform::BrowserSandbox::kNoUserNamespaces) {
    ShowShippedPage(Translated(kNoSandboxText), {}, false);
    return;
  }
  fs::path file = EngineModuleOverride();
  if (file.empty()) {
    const fs::path programBinaries(QCoreApplication::applicationDirPath().toStdU16String());
    file = platform::LibraryFolder(programBinaries, KELVO_WEB_ENGINE_FILE) / KELVO_WEB_ENGINE_FILE;
  }
  // The module stays loaded for the rest of the run (QLibrary unloads only
  // when asked).
  QLibrary module(skin::ToQString(file));
  // resolve() loads the library on first use, so a file that cannot be loaded shows up here as a
  // null function.
  const auto make = reinterpret_cast<TMakeWebView>(module.resolve(kMakeWebViewSymbol));
  const auto problem = reinterpret_cast<TWebEngineProblem>(module.resolve(kWebEngineProblemSymbol));
  if (make == nullptr || problem == nullptr) {
    qWarning("web page: %s", qUtf8Printable(module.errorString()));
    ShowShippedPage(Translated(kModuleMissingText), module.errorString(), false);
    return;
  }
  // Set before the helper is checked, so EngineLoaded() is true even where no browser can be made.
  engineLoaded = true;
  QString where;
  if (problem(&where) != kWebEngineReady) {
    qWarning("web page: the browser engine's helper program is not at %s", qUtf8Printable(where));
    ShowShippedPage(Translated(kHelperMissingText), where, false);
    return;
  }
  const bool withoutSandbox = sandbox == platform::BrowserSandbox::kRunningAsRoot;
  static bool said = false;
  if (withoutSandbox && !said) {
    said = true;
    qInfo("web pages: running as root, so the browser engine runs without its sandbox");
  }
  // The hooks are plain function pointers, so the lambdas capture nothing and find their page
  // through `context`.
  TWebViewHooks hooks;
  hooks.context = this;
  hooks.openExternal = [](void* context, const QUrl* url) {
    auto* page = static_cast<TWebPage*>(context);
    if (page->openExternal) page->openExternal(*url);
  };
  hooks.loadFinished = [](void* context, bool ok, const QString* detail) {
    static_cast<TWebPage*>(context)->LoadFinished(ok, *detail);
  };
  // Hidden until the address has loaded: the shipped page stays meanwhile.
  ShowShippedPage(Translated(kOpeningText).arg(startUrl_.host()), {}, false);
  engineBrowser_ = make(this, &startUrl_, &hooks, withoutSandbox);
  engineBrowser_->hide();
  static_cast<QVBoxLayout*>(layout())->addWidget(engineBrowser_, 1);
  // Searched from the browser and not from the page, because shipped_ has the same object name and
  // is a child of the page.
  engineView_ = engineBrowser_->findChild<QObject*>(objectName() + QStringLiteral("View"));
}

#else

// Lets showEvent link in builds without the engine; EngineBuilt() is false there, so it is not
// reached.
void TWebPage::StartEngine() {}

#endif

TfrmInfoPage::TfrmInfoPage(const fs::path& programFolder, const std::string& address, QWidget* parent)
    : TWebPage(programFolder, address, QStringLiteral("frmInfoPage"), parent) {}

TfrmPlayerPage::TfrmPlayerPage(const fs::path& programFolder, const std::string& address, QWidget* parent)
    : TWebPage(programFolder, address, QStringLiteral("frmPlayerPage"), parent) {}

}  // namespace kelvo
