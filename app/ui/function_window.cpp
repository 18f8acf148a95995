#include "app/ui/function_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>

#include "app/ui/settings_bridge.h"
#include "editor/ui/script_library_page.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"
#include "web/ui/web_page.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 757;
constexpr int kHeight = 574;
constexpr QRect kTabBar(1, 30, 755, 48);
constexpr QRect kPageArea(QPoint(2, 78), skin::kPageSize);

struct TTabSpec {
  const char* name;
  int width;
  const char* caption;
};
constexpr TTabSpec kTabs[] = {
    {"btnInfo", 125, QT_TRANSLATE_NOOP("kelvo::TfrmInfo", "游戏资讯")},
    {"btnVirtual", 125, QT_TRANSLATE_NOOP("kelvo::TfrmInfo", "模拟键鼠")},
    {"btnScript", 130, QT_TRANSLATE_NOOP("kelvo::TfrmInfo", "脚本库")},
    {"btnVirtual360", 125, QT_TRANSLATE_NOOP("kelvo::TfrmInfo", "模拟360")},
    {"btnMyGame", 125, QT_TRANSLATE_NOOP("kelvo::TfrmInfo", "我的游戏")},
    {"btnPlayer", 125, QT_TRANSLATE_NOOP("kelvo::TfrmInfo", "玩家交流")},
};

// Layout2 and Layout7 have nothing of their own: the information and the
// player page lie over them, filling them, and show and hide with them.
template <class TPage>
QWidget* MakeWebHost(QWidget* area, const fs::path& programFolder, const char* addressKey, const char* name,
                     TPage*& page) {
  auto* host = new QWidget(area);
  host->setObjectName(QString::fromLatin1(name));
  page = new TPage(programFolder, settings::LinkSetting(programFolder, addressKey), host);
  page->setR(QRectF(0, 0, kPageArea.width(), kPageArea.height()));
  return host;
}

}  // namespace

TfrmInfo::TfrmInfo(fs::path programFolder, TPages pages, QWidget* mainWindow)
    // A window of its own that belongs to the main window: the window
    // manager keeps it above the main window, whose size it nearly has.
    : skin::TSkinWindow(mainWindow, 7), mainWindow_(mainWindow), pages_(pages) {
  setObjectName(QStringLiteral("frmInfo"));
  // A window that belongs to the main window must say so to the window
  // manager: X11 names the owner (WM_TRANSIENT_FOR) only for dialog-type
  // windows. Without it the main window comes over this one whenever it
  // gets the focus back (a dialog over this window closing, a notice).
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  setWindowTitle(tr("功能库"));
  setFixedSize(kWidth, kHeight);
  setBackground(skin::Picture(QStringLiteral("main_bg")));

  // Title and close button as on the main window, whose background this
  // window shares (its logo sits left of the title).
  auto* title = new QLabel(tr("功能库"), this);
  title->setObjectName(QStringLiteral("ToolButton1"));
  skin::ApplyStyle(title, QStringLiteral("logo"));
  title->setGeometry(48, 2, 300, 28);
  title->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* close = new skin::TBitmapStateButton(this);
  close->setObjectName(QStringLiteral("BitmapStateButton7"));
  close->setSkin(QStringLiteral("btn_close"));
  close->setGeometry(kWidth - 34 - 6, 1, 34, 20);
  connect(close, &QAbstractButton::clicked, this, &QWidget::hide);
  // Esc closes it as it closes the program's other windows.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::hide);

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("Layout1"));
  area->setGeometry(kPageArea);
  // A page that paints no background of its own (the 360 page) still
  // stands on a plain page, not on the window's background picture.
  area->setAutoFillBackground(true);
  QPalette areaPalette = area->palette();
  areaPalette.setColor(QPalette::Window, skin::colors::kPageArea);
  area->setPalette(areaPalette);
  auto host = [this, area](QWidget* page, const char* name) {
    QWidget* h = page;
    if (h == nullptr) {
      h = new QLabel(tr("此页面不可用"), area);
      static_cast<QLabel*>(h)->setAlignment(Qt::AlignCenter);
    }
    h->setParent(area);
    h->setObjectName(h->objectName().isEmpty() ? QString::fromLatin1(name) : h->objectName());
    h->setGeometry(0, 0, kPageArea.width(), kPageArea.height());
    h->hide();
    return h;
  };
  hosts_[tabInfo] = host(MakeWebHost(area, programFolder, settings::kInfoPageKey, "Layout2", infoPage_), "Layout2");
  hosts_[tabScript] = host(pages.library, "Layout3");
  hosts_[tabVirtual360] = host(pages.page360, "Layout4");
  hosts_[tabMyGame] = host(pages.games, "Layout5");
  hosts_[tabPlayer] =
      host(MakeWebHost(area, programFolder, settings::kPlayerPageKey, "Layout7", playerPage_), "Layout7");

  int x = kTabBar.x();
  for (int i = 0; i < tabCount; ++i) {
    auto* b = new skin::TBitmapStateButton(this);
    b->setObjectName(QString::fromLatin1(kTabs[i].name));
    b->setSkin(QStringLiteral("btn_page"));
    b->setText(tr(kTabs[i].caption));
    b->setGeometry(x, kTabBar.y(), kTabs[i].width, kTabBar.height());
    x += kTabs[i].width;
    const auto which = static_cast<TTab>(i);
    if (which == tabVirtual) {
      // Any button opens the mapping page; the tab never stays pressed and
      // the page shown stays as it is.
      b->installEventFilter(this);
    } else {
      b->setStaysPressed(true);
      connect(b, &QAbstractButton::clicked, this, [this, which] { ShowTab(which); });
    }
    tabs_[static_cast<std::size_t>(i)] = b;
  }
  ShowTab(tabInfo);
}

QWidget* TfrmInfo::currentPage() const {
  for (QWidget* h : hosts_) {
    if (h != nullptr && !h->isHidden()) return h;
  }
  return nullptr;
}

void TfrmInfo::PressTab(TTab which) {
  for (int i = 0; i < tabCount; ++i) tabs_[static_cast<std::size_t>(i)]->setChecked(i == which);
}

void TfrmInfo::ShowTab(TTab which) {
  for (int i = 0; i < tabCount; ++i) {
    if (hosts_[static_cast<std::size_t>(i)] != nullptr) hosts_[static_cast<std::size_t>(i)]->setVisible(i == which);
  }
  hosts_[static_cast<std::size_t>(which)]->raise();
  if (which == tabScript && pages_.library != nullptr) pages_.library->SetItemFocus();
  PressTab(which);
}

void TfrmInfo::ShowFromMain() {
  if (!isVisible() && mainWindow_ != nullptr) skin::CentreOn(*this, *mainWindow_);
  show();
  raise();
  activateWindow();
}

void TfrmInfo::Show360() {
  // The tab first: showing the window on another page would start that
  // page (a web page starts its browser engine when shown).
  ShowTab(tabVirtual360);
  ShowFromMain();
}

bool TfrmInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tab(tabVirtual) && event->type() == QEvent::MouseButtonRelease) {
    const auto* release = static_cast<QMouseEvent*>(event);
    if (tab(tabVirtual)->rect().contains(release->position().toPoint()) && openMappingPage) {
      // Opened after the release has been handled: the modal page must not
      // start inside the button's own event.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (openMappingPage) openMappingPage();
          },
          Qt::QueuedConnection);
    }
  }
  return skin::TSkinWindow::eventFilter(watched, event);
}

void TfrmInfo::showEvent(QShowEvent* event) {
  // The sliders show the current script's values each time, without
  // applying them.
  if (pages_.library != nullptr) pages_.library->SetSliders();
  skin::TSkinWindow::showEvent(event);
}

}  // namespace kelvo
