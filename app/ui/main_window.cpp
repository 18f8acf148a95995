#include "app/ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/check_joys_window.h"
#include "app/ui/foreground_follow_bridge.h"
#include "app/ui/hotkey_bridge.h"
#include "app/ui/main_tray.h"
#include "app/ui/mapping_pause.h"
#include "app/ui/settings_bridge.h"
#include "app/ui/system_set_window.h"
#include "app/ui/virtual360_mode.h"
#include "devices/model_folder.h"
#include "engine/joy_manager.h"
#include "engine/on_message.h"
#include "games/game_detection.h"
#include "games/game_list.h"
#include "games/ui/background_detection.h"
#include "games/ui/game_starter.h"
#include "games/ui/game_strip.h"
#include "games/ui/online_game_list.h"
#include "skin/bitmap_state_button.h"
#include "skin/failure_box.h"
#include "skin/path_text.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"
#include "translations/core_texts.h"

namespace kelvo {

namespace fs = std::filesystem;
using skin::TBitmapStateButton;

using skin::ToQString;

namespace {

constexpr int kWidth = 759;
constexpr int kHeight = 577;

}  // namespace

TfrmKelvo::TfrmKelvo(TShellServices services, QWidget* parent)
    : skin::TSkinWindow(parent, 17),
      messages_([this](const TMessage& message) { DispatchOwn(message); }),
      services_(std::move(services)) {
  // Window creation in this order: region, settings, polling manager, last
  // script, controller check.
  setFixedSize(kWidth, kHeight);
  setBackground(skin::Picture(QStringLiteral("main_bg")));
  setTitleHeight(40);  // the logo's band, down to the login button's foot
  BuildControls();
  const bool firstStart = !settings::SettingsFileExists(services_.programFolder);
  settings::LoadConfig(services_.programFolder);
  FisClose = false;
  if (services_.createPolling) {
    if (auto made = services_.createPolling(*this)) {
      auto pausable = std::make_unique<TPausablePolling>(std::move(made));
      pausable_ = pausable.get();
      polling_ = std::move(pausable);
    }
  }
  LoadLastScript(firstStart);
  followGame_ = new TForegroundFollowBridge(services_.programFolder, *this, this);
  followGame_->SetEnabled(settings::Config().followForeground);
  tmrCheckJoy_ = new QTimer(this);
  tmrCheckJoy_->setObjectName(QStringLiteral("tmrCheckJoy"));
  tmrCheckJoy_->setInterval(1000);
  connect(tmrCheckJoy_, &QTimer::timeout, this, &TfrmKelvo::tmrCheckJoyTimer);
  tmrCheckJoy_->start();
  setWindowTitle(tr(kLogoText));
  tray_ = new TMainTray(*this, services_.trayAvailable.value_or(QSystemTrayIcon::isSystemTrayAvailable()));
  connect(tray_, &TMainTray::showWindowRequested, this, &TfrmKelvo::TrayIcon1Click);
  connect(tray_, &TMainTray::exitRequested, this, &TfrmKelvo::ExitProgram);
  if (services_.games != nullptr) gameStrip_->SetGameList(services_.games);
  gameStarter_ = std::make_unique<TGameStarter>(services_.programFolder, *this, this);
  virtual360_ = std::make_unique<TVirtual360Mode>(services_.programFolder, polling_.get(), this);
  virtual360_->Attach(*gameStarter_);
  onlineList_ = std::make_unique<TOnlineGameList>(
      services_.programFolder, *this,
      TOnlineListOptions{.listUrl =
                             GameListUrl(services_.programFolder,
                                         settings::LinkSetting(services_.programFolder, settings::kGameListKey))});
  // Said once per start: the load runs once.
  connect(onlineList_.get(), &TOnlineGameList::finished, this, [this] {
    if (onlineList_->Result().updateFailed) notice_.SetReport(tr(kGameListNotUpdatedText));
  });
  StartHotKeys();
  // Centred on the desktop when first shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

TfrmKelvo::~TfrmKelvo() {
  tmrCheckJoy_->stop();
  // The 360 pad hands the polled states back to the engine before it goes.
  virtual360_.reset();
  // Deactivation releases every key the engine still holds; it must happen
  // while the output library is still loaded, which the manager owns.
  if (polling_) polling_->SetActive(false);
  polling_.reset();
}

TBitmapStateButton* TfrmKelvo::button(const QString& name) const {
  return findChild<TBitmapStateButton*>(name, Qt::FindDirectChildrenOnly);
}

void TfrmKelvo::BuildControls() {
  auto* btnLogo = new QLabel(tr(kLogoText), this);
  btnLogo->setObjectName(QStringLiteral("btnLogo"));
  skin::ApplyStyle(btnLogo, QStringLiteral("logo"));
  btnLogo->setGeometry(48, 6, 330, 30);
  btnLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

  // Top right: skin, update, minimise, close (34 by 20 each).
  // The skin and update buttons have nothing to do yet (one skin, no
  // updater): hidden until they do.
  skin::MakeButton(this, "btnSkin", "btn_skin", QRect(kWidth - 4 * 34 - 6, 1, 34, 20))->hide();
  skin::MakeButton(this, "btnUpdate", "btn_update", QRect(kWidth - 3 * 34 - 6, 1, 34, 20))->hide();
  auto* btnWindow = skin::MakeButton(this, "btnWindow", "btn_min", QRect(kWidth - 2 * 34 - 6, 1, 34, 20));
  auto* btnClose = skin::MakeButton(this, "btnClose", "btn_close", QRect(kWidth - 34 - 6, 1, 34, 20));
  connect(btnWindow, &QAbstractButton::clicked, this, &TfrmKelvo::btnWindowClick);
  connect(btnClose, &QAbstractButton::clicked, this, &TfrmKelvo::btnCloseClick);
  skin::MakeButton(this, "btnLogin", "btn_text", QRect(500, 10, 88, 26), tr("登录"));

  // Controller panel.
  Image1_ = new QLabel(this);
  Image1_->setObjectName(QStringLiteral("Image1"));
  Image1_->setGeometry(34, 64, 331, 247);
  Image1_->setAlignment(Qt::AlignCenter);
  // The model button lies on the picture's corner and stays above it; it
  // shows only while there is a list of models to choose from.
  btnChoose_ = skin::MakeButton(this, "btnChoose", "btn_choose", QRect(34 + 331 - 42, 64 + 247 - 42, 42, 42));
  btnChoose_->setToolTip(tr("选择手柄型号"));
  btnChoose_->hide();
  lblJoyName_ = new QLabel(this);
  lblJoyName_->setObjectName(QStringLiteral("lblJoyName"));
  skin::ApplyStyle(lblJoyName_, QStringLiteral("joyname"));
  lblJoyName_->setGeometry(34, 318, 331, 24);
  lblJoyName_->setAlignment(Qt::AlignCenter);
  Label2_ = new QLabel(this);
  Label2_->setObjectName(QStringLiteral("Label2"));
  skin::ApplyStyle(Label2_, QStringLiteral("norixlabelstyle"));
  Label2_->setGeometry(40, 350, 232, 24);
  auto* btnScript = skin::MakeButton(this, "btnScript", "btn_text", QRect(277, 349, 88, 26), tr("选择脚本"));
  connect(btnScript, &QAbstractButton::clicked, this, &TfrmKelvo::btnScriptClick);

  pmJoystick_ = new QMenu(this);
  pmJoystick_->setObjectName(QStringLiteral("pmJoystick"));
  connect(btnChoose_, &TBitmapStateButton::leftReleased, this, [this] {
    const QPoint corner = btnChoose_->mapToGlobal(QPoint(0, btnChoose_->height()));
    pmJoystick_->popup(corner);
  });

  // Function tiles, two rows of three.
  struct Tile {
    const char* name;
    const char* skinName;
    const char* text;
  };
  const Tile tiles[] = {
      {"btnKey", "tile_key", QT_TR_NOOP("按键设置")},
      // Named as the window it opens.
      {"btnFunction", "tile_function", QT_TR_NOOP("功能库")},
      {"btn360", "tile_360", QT_TR_NOOP("虚拟360")},
      {"btnSetting", "tile_setting", QT_TR_NOOP("系统设置")},
      {"btnDetection", "tile_detection", QT_TR_NOOP("手柄检测")},
      {"btnHelp", "tile_help", QT_TR_NOOP("帮助论坛")},
  };
  for (int i = 0; i < 6; ++i) {
    auto* b = skin::MakeButton(this, tiles[i].name, tiles[i].skinName,
                               QRect(402 + (i % 3) * 110, 64 + (i / 3) * 126, 100, 116), tr(tiles[i].text));
    b->setTextPlacement(Qt::AlignHCenter | Qt::AlignBottom, QMargins(4, 0, 4, 16));
  }
  connect(button(QStringLiteral("btnDetection")), &QAbstractButton::clicked, this, &TfrmKelvo::btnDetectionClick);
  connect(button(QStringLiteral("btnSetting")), &QAbstractButton::clicked, this, &TfrmKelvo::btnSettingClick);
  connect(button(QStringLiteral("btnHelp")), &QAbstractButton::clicked, this, [this] { OpenLink("Help"); });

  // Game strip with its filters; it fills from the game list (SetGameList).
  auto* btnWebgame = skin::MakeButton(this, "btnWebgame", "btn_tab", QRect(40, 396, 92, 26), tr("网络游戏"));
  auto* btnDJ = skin::MakeButton(this, "btnDJ", "btn_tab", QRect(138, 396, 92, 26), tr("单机游戏"));
  auto* btnJCGame = skin::MakeButton(this, "btnJCGame", "btn_tab", QRect(236, 396, 92, 26), tr("检测游戏"));
  connect(btnJCGame, &QAbstractButton::clicked, this, &TfrmKelvo::btnJCGameClick);
  auto* btnLeft = skin::MakeButton(this, "btnLeft", "btn_left", QRect(10, 428, 29, 105));
  auto* btnRight = skin::MakeButton(this, "btnRight", "btn_right", QRect(kWidth - 10 - 29, 428, 29, 105));
  vsbContainer_ = new QScrollArea(this);
  vsbContainer_->setObjectName(QStringLiteral("vsbContainer"));
  vsbContainer_->setGeometry(46, 428, kWidth - 92, 105);
  vsbContainer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vsbContainer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vsbContainer_->setFrameShape(QFrame::NoFrame);
  vsbContainer_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  gameStrip_ = new TGameStrip(*this);
  vsbContainer_->setWidgetResizable(true);
  vsbContainer_->setWidget(gameStrip_);
  stripRegistration_ = AddReceiver(*gameStrip_);
  connect(btnLeft, &QAbstractButton::clicked, gameStrip_, &TGameStrip::btnLeftClick);
  connect(btnRight, &QAbstractButton::clicked, gameStrip_, &TGameStrip::btnRightClick);
  connect(btnWebgame, &QAbstractButton::clicked, gameStrip_, &TGameStrip::btnWebgameClick);
  connect(btnDJ, &QAbstractButton::clicked, gameStrip_, &TGameStrip::btnDJClick);
  // An empty strip says how it fills; the strip's container is watched for
  // its buttons.
  stripHint_ = new QLabel(tr(kEmptyStripText), this);
  stripHint_->setObjectName(QStringLiteral("stripHint"));
  skin::ApplyStyle(stripHint_, QStringLiteral("hint"));
  stripHint_->setGeometry(vsbContainer_->geometry());
  stripHint_->setAlignment(Qt::AlignCenter);
  stripHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  gameStrip_->Container()->installEventFilter(this);
  UpdateStripHint();

  // Footer links.
  auto* btnNorix = skin::MakeButton(this, "btnNorix", "btn_link", QRect(40, 544, 96, 24), tr("官方网站"));
  skin::MakeButton(this, "btnKelvo", "btn_link", QRect(142, 544, 96, 24), QStringLiteral("Kelvo"));
  auto* btnTaobao = skin::MakeButton(this, "btnTaobao", "btn_link", QRect(244, 544, 96, 24), tr("网上商店"));
  connect(btnNorix, &QAbstractButton::clicked, this, [this] { OpenLink("Home"); });
  connect(btnTaobao, &QAbstractButton::clicked, this, [this] { OpenLink("Shop"); });
}

void TfrmKelvo::ShowNotice(const QString& text) { notice_.SetHint(text); }

QString TfrmKelvo::notice() const { return notice_.text(); }

void TfrmKelvo::LoadLastScript(bool firstStart) {
  std::error_code ec;
  // A first start (no settings file yet) uses the shipped default script, so
  // that a pad does something at once; a settings file that names no script
  // is obeyed.
  if (const fs::path shipped = services_.programFolder / "script" / "default.kv";
      firstStart && fs::is_regular_file(shipped, ec)) {
    settings::SetLastScript(shipped);
  }
  fs::path last = settings::Config().lastScript;
  // None remembered, or the remembered one is gone: the default script the
  // user chose in the library, when it is there.
  if (const fs::path chosen = settings::Config().defaultScript;
      !chosen.empty() && (last.empty() || (!fs::exists(last, ec) && !ec)) && fs::is_regular_file(chosen, ec)) {
    settings::SetLastScript(chosen);
    last = chosen;
  }
  SetScriptLabel({});
  if (last.empty()) return;
  if (!fs::exists(last, ec) && !ec) {
    // Dropped in memory only; the file keeps it until the next save.
    settings::SetLastScript({});
    return;
  }
  // A script that exists but cannot be read keeps its place in the settings
  // (the user may repair or replace it), but it is not in use: the load
  // reports why, and nothing is saved into it.
  if (polling_ && polling_->LoadAndApply(last)) UseScript(last);
}

// ---- controller check and picture

void TfrmKelvo::tmrCheckJoyTimer() {
  if (!services_.controllers || !services_.controllers->Enumerate()) {
    lblJoyName_->setText(tr(kNoControllerText));
    return;
  }
  tmrCheckJoy_->stop();
  pmJoystick_->clear();
  const std::string model = services_.controllers->ModelName();
  lblJoyName_->setText(QString::fromStdString(model));
  if (polling_) {
    polling_->SetActive(true);
    // A pad that is attached but cannot be opened is not shown as if it were
    // read (its picture would come and go with every look): the notice says
    // why, and the check looks again.
    if (polling_->DeviceRefused()) {
      tmrCheckJoy_->start();
      return;
    }
  }
  ShowModelPicture(model);
  if (auto names = services_.controllers->SameHardware()) {
    for (int i = 0; i < static_cast<int>(names->size()); ++i) {
      QAction* item = pmJoystick_->addAction(QString::fromStdString((*names)[static_cast<std::size_t>(i)]));
      item->setCheckable(true);
      item->setChecked(i == 0);
      item->setData(i);
      connect(item, &QAction::triggered, this, [this, item] { JoyModelItemClick(item); });
    }
  }
  ShowModelButton();
}

void TfrmKelvo::ShowModelPicture(const std::string& model) {
  // The model name comes from a user-editable table: the folder reader keeps
  // it inside "joy" and falls back to the default picture.
  if (auto picture = MainWindowPicture(services_.programFolder, model)) ShowJoyPicture(*picture, false);
}

void TfrmKelvo::ShowJoyPicture(const fs::path& path, bool clear) {
  if (clear) {
    Image1_->clear();
    shownPicture_.clear();
    return;
  }
  std::error_code ec;
  fs::path file = path;
  if (!fs::is_regular_file(file, ec)) file = services_.programFolder / "joy" / "default" / "default.png";
  if (!fs::is_regular_file(file, ec)) return;
  QPixmap picture = skin::LoadPicture(ToQString(file));
  if (picture.isNull()) return;
  const qreal ratio = devicePixelRatioF();
  QPixmap fitted = picture.scaled(Image1_->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  fitted.setDevicePixelRatio(ratio);
  Image1_->setPixmap(fitted);
  // In front of the panel, but never over the model button on its corner.
  Image1_->stackUnder(btnChoose_);
  shownPicture_ = file;
}

void TfrmKelvo::ShowModelButton() {
  btnChoose_->setVisible(!pmJoystick_->isEmpty());
  btnChoose_->raise();
}

void TfrmKelvo::UpdateStripHint() { stripHint_->setVisible(gameStrip_->buttons().isEmpty()); }

bool TfrmKelvo::eventFilter(QObject* watched, QEvent* event) {
  // A child arrives half-built; look at the strip once it is complete.
  if (watched == gameStrip_->Container() &&
      (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
    QMetaObject::invokeMethod(this, &TfrmKelvo::UpdateStripHint, Qt::QueuedConnection);
  }
  return skin::TSkinWindow::eventFilter(watched, event);
}

void TfrmKelvo::JoyModelItemClick(QAction* item) {
  setWindowTitle(item->text());
  for (QAction* a : pmJoystick_->actions()) a->setChecked(false);
  item->setChecked(true);
  if (services_.controllers) {
    services_.controllers->SetModelIndex(item->data().toInt());
    ShowModelPicture(services_.controllers->ModelName());
  }
  lblJoyName_->setText(item->text());
}

// ---- close, minimise, tray

void TfrmKelvo::HideToTray() {
  // Without a tray a hidden window could not be brought back.
  if (tray_->Available()) {
    hide();
  } else {
    showMinimized();
  }
}

void TfrmKelvo::btnCloseClick() {
  if (settings::Config().close) {
    HideToTray();
  } else {
    ExitProgram();
  }
}

void TfrmKelvo::btnWindowClick() {
  if (settings::Config().min) {
    showMinimized();
  } else {
    HideToTray();
  }
}

void TfrmKelvo::TrayIcon1Click() {
  show();
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TfrmKelvo::ExitProgram() {
  FisClose = true;
  close();
}

void TfrmKelvo::closeEvent(QCloseEvent* event) {
  // Every close request that does not come through ExitProgram comes from
  // the system (Alt+F4, the window manager's close button, the system menu,
  // the session ending): those always end the program, whatever the close
  // setting. The close button itself never closes; it hides or exits.
  FisClose = true;
  event->accept();
  tmrCheckJoy_->stop();
  // Release held keys now, before the event loop ends and anything unloads.
  if (polling_) polling_->SetActive(false);
  tray_->HideIcon();
  QCoreApplication::quit();
}

// ---- buttons

void TfrmKelvo::btnSettingClick() {
  TfrmSystemSetWindow settings(services_.programFolder, services_.programPath, this);
  settings.hotKeys = hotKeys_;
  settings.exec();
  followGame_->SetEnabled(settings::Config().followForeground);
}

void TfrmKelvo::btnDetectionClick() {
  TPadDescription identity;
  if (services_.controllers) {
    identity.name = QString::fromStdString(services_.controllers->DeviceName());
    identity.id = ShownPadId(QString::fromStdString(services_.controllers->DeviceId()));
    identity.model = QString::fromStdString(services_.controllers->ModelName());
  }
  TfrmCheckJoys check(identity, polling_ ? polling_->States() : nullptr, this);
  check.exec();
}

TGameList& TfrmKelvo::games() const {
  return services_.games != nullptr ? *services_.games : TGameList::GetInstance(services_.programFolder);
}

void TfrmKelvo::StartGameListLoad() {
  std::vector<std::string> pictures;
  const TGameList& list = games();
  for (int i = 0; i < list.Count(); ++i) {
    if (const P_Game game = list.GetItem(i); !game->rf_Image.empty()) pictures.push_back(game->rf_Image);
  }
  onlineList_->Start(std::move(pictures));
}

void TfrmKelvo::btnJCGameClick() {
  // Matches the installed programs against the online list loaded at start.
  // The search runs off the window's thread (the window stays usable), the
  // found games join the list in one write, and the strip rebuilds on the
  // $1413 that follows. A click while a search runs waits for its result.
  if (detecting_) return;
  detecting_ = true;
  StartDetection(*this, MakeDetectionRequest(onlineList_->Catalog(), games(), services_.programFolder / "game"),
                 services_.installedPrograms, [this](TDetectionFound found) {
                   detecting_ = false;
                   const TDetectionResult result = AddFoundGames(found, games(), *this);
                   // The strip now shows these games: their pictures come next.
                   if (result.error.empty()) {
                     std::vector<std::string> pictures;
                     for (const R_Game& game : found.games) pictures.push_back(game.rf_Image);
                     onlineList_->FetchPictures(std::move(pictures));
                   }
                   ShowDetectionResult(result);
                 });
}

void TfrmKelvo::ShowDetectionResult(const TDetectionResult& result) {
  // Each detection says what it did; the box of an earlier one goes.
  if (detectionBox_) detectionBox_->close();
  QString text;
  QString detail;
  QMessageBox::Icon icon = QMessageBox::Information;
  if (!result.error.empty()) {
    icon = QMessageBox::Warning;
    text = tr("找到的游戏没有保存。");
    detail = ShowFailureDetail(result.error);
  } else if (result.catalogMissing || result.folderCreated) {
    text = tr(kDetectionNoListText);
  } else if (!result.added.empty()) {
    text = tr(kDetectionAddedText).arg(result.added.size());
    // The first few by name; the strip and the games page show them all.
    QStringList names;
    for (std::size_t i = 0; i < result.added.size() && i < 10; ++i) {
      names << QString::fromStdString(result.added[i]);
    }
    if (result.added.size() > 10) names << QStringLiteral("…");
    detail = names.join(QStringLiteral("、"));
  } else if (result.alreadyListed > 0) {
    text = tr(kDetectionAllListedText).arg(result.alreadyListed);
  } else {
    text = tr(kDetectionNoneText);
  }
  auto* box = new QMessageBox(icon, QStringLiteral("Kelvo"), text, QMessageBox::Ok, this);
  box->setObjectName(result.error.empty() ? QStringLiteral("detectionResultBox")
                                          : QStringLiteral("detectionFailedBox"));
  box->setInformativeText(detail);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  detectionBox_ = box;
}

void TfrmKelvo::btnScriptClick() {
  if (!pickScript) return;
  if (auto chosen = pickScript(); chosen && !chosen->empty()) {
    TMessage m;
    m.id = WM_LOAD_SCRIPT;
    m.path = *chosen;
    send(m);
  }
}

void TfrmKelvo::OpenLink(const char* key) {
  // Nothing is reported when the shell cannot open it.
  if (const QUrl url = settings::LinkUrl(services_.programFolder, key); !url.isEmpty()) QDesktopServices::openUrl(url);
}

// ---- messages

void* TfrmKelvo::NativeWindow() { return reinterpret_cast<void*>(winId()); }

void TfrmKelvo::DispatchOwn(const TMessage& message) {
  switch (message.id) {
    case WM_SCRIPT_SWITCHED:
      WMScriptSwitched(message.path);
      break;
    case WM_CONTROL_DOWN:
    case WM_CONTROL_UP:
      break;  // only pages show held controls
    case WM_LOAD_SCRIPT:
      WMLoadScript(message.path);
      break;
    case WM_NEW_SCRIPT:
      WMNewScript(message.path);
      break;
    case WM_JOY_LOST:
      WMJoyLost();
      break;
    case WM_GAMES_CHANGED:
      break;  // the game strip rebuilds itself
    case WM_START_GAME:
      gameStarter_->WMStartGame(message.game);
      break;
    case WM_ENGINE_TEXT:
      WMEngineText(message.text);
      break;
  }
}

void TfrmKelvo::SetScriptLabel(const fs::path& path) {
  const QString name = path.empty() ? tr(kNoScriptText) : ToQString(path.stem());
  Label2_->setText(tr(kScriptLabelPrefix) + name);
}

void TfrmKelvo::UseScript(const fs::path& path) {
  scriptInUse_ = path;
  SetScriptLabel(path);
  // A report about an earlier script no longer describes what plays now.
  notice_.SetReport({});
}

void TfrmKelvo::WMScriptSwitched(const fs::path& path) {
  UseScript(path);
  settings::SetLastScript(path);
}

void TfrmKelvo::WMLoadScript(const fs::path& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec) || !polling_) return;
  // Loaded first: a file that does not load changes nothing here (label,
  // settings, the sets), and the user learns which file and why.
  if (const TResult loaded = polling_->LoadAndApply(path); !loaded) {
    // One box at a time: a game in front that keeps asking for a damaged
    // script must not stack them.
    const QString why = ShowText(loaded.message);
    if (auto* open = findChild<QMessageBox*>(QStringLiteral("scriptFailedBox")); open != nullptr && open->isVisible()) {
      open->setInformativeText(why);
    } else {
      // Over the window the script was asked from (the function window's
      // library), which the main window must not come over.
      skin::ShowFailureBox(*skin::NoticeOwner(this), QStringLiteral("scriptFailedBox"),
                           tr("脚本没有载入，仍在使用原来的脚本。"), why);
    }
    return;
  }
  settings::SetLastScript(path);
  SaveSettings();
  UseScript(path);
}

void TfrmKelvo::WMNewScript(const fs::path& path) {
  // A file that cannot be written leaves everything as it was; the core
  // reports why, and the library, which asked, says so.
  if (path.empty() || !polling_ || !polling_->CreateEmptyScript(path)) return;
  settings::SetLastScript(path);
  SaveSettings();
  UseScript(path);
}

void TfrmKelvo::WMEngineText(const std::string& text) {
  // The label already says which script a switch brought.
  if (text.starts_with(kScriptInUseText)) return;
  notice_.SetReport(ShowText(text));
}

void TfrmKelvo::ScriptInUseGone() {
  const fs::path gone = scriptInUse_;
  for (const fs::path& candidate :
       {settings::Config().defaultScript, services_.programFolder / "script" / "default.kv"}) {
    std::error_code ec;
    if (candidate.empty() || candidate == gone || !fs::is_regular_file(candidate, ec)) continue;
    // Through the one way a script comes into use; it may refuse a damaged one.
    TMessage m;
    m.id = WM_LOAD_SCRIPT;
    m.path = candidate;
    send(m);
    if (scriptInUse_ == candidate) return;
  }
  UseNoScript();
}

void TfrmKelvo::UseNoScript() {
  settings::SetLastScript({});
  if (TMappingSets* sets = polling_ ? polling_->Sets() : nullptr) {
    auto guard = sets->Lock();
    guard.InitAll();
    guard.ApplyChange();
  }
  SaveSettings();
  UseScript({});
}

void TfrmKelvo::SaveSettings() { settings::SaveConfigReporting(services_.programFolder, this); }

void TfrmKelvo::WMJoyLost() {
  if (polling_) polling_->SetActive(false);
  tmrCheckJoy_->start();
  pmJoystick_->clear();
  ShowModelButton();
  ShowJoyPicture({}, true);
  setWindowTitle(tr(kLogoText));
}

}  // namespace kelvo
