#include "games/ui/games_page.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <map>
#include <tuple>
#include <utility>

#include "engine/messages.h"
#include "games/game_list.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"

namespace kelvo {

namespace fs = std::filesystem;
using skin::TBitmapStateButton;

namespace {

// The page is one of those the function window hosts.
constexpr int kPageWidth = skin::kPageSize.width();
constexpr int kPageHeight = skin::kPageSize.height();

// Texts of our own; the box titles follow the program's "提示".
const char* const kAddFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmGamsManager", "游戏没有添加。");
const char* const kDeleteFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmGamsManager", "游戏没有从游戏列表文件中删除。");
const char* const kDamagedListText = QT_TRANSLATE_NOOP("kelvo::TfrmGamsManager", "游戏列表文件无法读取，没有改动。");
const char* const kNoGamesText = QT_TRANSLATE_NOOP("kelvo::TfrmGamsManager",
                                                   "还没有游戏。\n点击右上角的 + 或在这里单击右键，选择“添加游戏”；\n"
                                                   "也可以在主窗口点击“检测游戏”，找出本机安装的游戏。");
const char* const kNoGamesOfTypeText =
    QT_TRANSLATE_NOOP("kelvo::TfrmGamsManager", "这一类还没有游戏。\n点击右上角的 + 添加游戏。");

// What an item shows and starts: an item is kept while its game's values stay.
using TItemKey = std::tuple<QString, std::filesystem::path::string_type, std::int32_t, QString>;
TItemKey KeyOf(const TGameItemValues& values) {
  return {values.name, values.exe.native(), values.gameType, values.script};
}

}  // namespace

TfrmGamsManager::TfrmGamsManager(TGameList& games, MessageTarget& mainWindow, fs::path programFolder,
                                 TGameIconSource icons, QWidget* parent)
    : TBuiltOnFirstShow(parent),
      games_(games),
      mainWindow_(mainWindow),
      programFolder_(std::move(programFolder)),
      icons_(std::move(icons)) {
  setObjectName(QStringLiteral("frmGamsManager"));
  setFixedSize(skin::kPageSize);
  setWindowTitle(tr("我的游戏"));
  // Every later change of the list, whoever makes it (this page, detection);
  // before the first showing there is nothing to follow.
  watch_ = games_.Watch([this] { SyncWithList(); });
}

void TfrmGamsManager::BuildPage() {
  // The title is a picture without action.
  auto* title = skin::MakeButton(this, "BitmapStateButton1", "", QRect(14, 12, 81, 31), tr("我的游戏"));
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont titleFont = title->font();
  titleFont.setPointSize(12);
  titleFont.setBold(true);
  title->setFont(titleFont);

  struct Filter {
    const char* name;
    const char* text;
    int tag;
  };
  const Filter filters[] = {{"btnAll", QT_TR_NOOP("全部游戏"), -1},
                            {"btnNetGame", QT_TR_NOOP("网络游戏"), 0},
                            {"btnGames", QT_TR_NOOP("单机游戏"), 1}};
  for (int i = 0; i < 3; ++i) {
    auto* b = skin::MakeButton(this, filters[i].name, "btn_tab", QRect(112 + i * 98, 15, 92, 26), tr(filters[i].text));
    b->setStaysPressed(true);
    b->setProperty("tag", filters[i].tag);
    connect(b, &QAbstractButton::clicked, this, [this, b] { FilterClick(b); });
  }
  auto* add = skin::MakeButton(this, "BitmapStateButton5", "btn_add", QRect(kPageWidth - 17 - 16, 20, 17, 17));
  add->setToolTip(tr("添加游戏"));
  connect(add, &QAbstractButton::clicked, this, &TfrmGamsManager::BitmapStateButton5Click);

  ListBox1_ = new TGameListBox(this);
  // Four columns of items with room for the scroll bar.
  ListBox1_->setGeometry(6, 52, kPageWidth - 12, kPageHeight - 52 - 6);
  ListBox1_->content()->installEventFilter(this);

  pm1_ = new QMenu(this);
  pm1_->setObjectName(QStringLiteral("pm1"));
  QAction* N1 = pm1_->addAction(tr("添加游戏"));
  N1->setObjectName(QStringLiteral("N1"));
  connect(N1, &QAction::triggered, this, &TfrmGamsManager::BitmapStateButton5Click);

  emptyHint_ = new QLabel(ListBox1_->viewport());
  emptyHint_->setObjectName(QStringLiteral("lblEmpty"));
  skin::ApplyStyle(emptyHint_, QStringLiteral("hint"));
  emptyHint_->setAlignment(Qt::AlignCenter);
  emptyHint_->setWordWrap(true);
  emptyHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The list's viewport gets its size only when the page is first laid out,
  // after this: the hint follows it.
  ListBox1_->viewport()->installEventFilter(this);

  FindButton(QStringLiteral("btnAll"))->setChecked(true);
  SyncWithList();
}

TBitmapStateButton* TfrmGamsManager::FindButton(const QString& name) const {
  return findChild<TBitmapStateButton*>(name, Qt::FindDirectChildrenOnly);
}

TBitmapStateButton* TfrmGamsManager::button(const QString& name) {
  EnsureBuilt();
  return FindButton(name);
}

TGameListBox* TfrmGamsManager::ListBox1() {
  EnsureBuilt();
  return ListBox1_;
}

QMenu* TfrmGamsManager::pm1() {
  EnsureBuilt();
  return pm1_;
}

QLabel* TfrmGamsManager::emptyHint() {
  EnsureBuilt();
  return emptyHint_;
}

void TfrmGamsManager::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), skin::colors::kBackground);
}

void TfrmGamsManager::AddGameListItem(const QString& name, const fs::path& exe, const QString& script,
                                      std::int32_t gameType) {
  EnsureBuilt();
  auto* item = new TGameListItem(TGameItemValues{name, exe, gameType, script},
                                 GameIcon(icons_, exe, TGameListItem::kIconSize * 2), ListBox1_->content());
  connect(item->deleteControl(), &QAbstractButton::clicked, this,
          [this, control = item->deleteControl()] { DeleteGameClick(control); });
  item->show();
}

void TfrmGamsManager::FilterGames(std::uint8_t tag) {
  EnsureBuilt();
  for (TGameListItem* item : ListBox1_->items()) {
    item->setVisible(tag == kAllGames || item->values().gameType == tag);
  }
  UpdateEmptyHint();
}

void TfrmGamsManager::FilterClick(TBitmapStateButton* clicked) {
  // The filters stay pressed: a click on the pressed one changes nothing.
  if (!clicked->isChecked()) {
    clicked->setChecked(true);
    return;
  }
  FilterGames(static_cast<std::uint8_t>(clicked->property("tag").toInt() & 0xFF));
  for (const char* name : {"btnAll", "btnNetGame", "btnGames"}) {
    TBitmapStateButton* b = button(QString::fromLatin1(name));
    if (b != clicked) b->setChecked(false);
  }
  ListBox1_->Select(nullptr);
  ListBox1_->Realign();
}

void TfrmGamsManager::btnAllClick() { button(QStringLiteral("btnAll"))->click(); }
void TfrmGamsManager::btnNetGameClick() { button(QStringLiteral("btnNetGame"))->click(); }
void TfrmGamsManager::btnGamesClick() { button(QStringLiteral("btnGames"))->click(); }

void TfrmGamsManager::DeleteGameClick(QWidget* control) {
  QWidget* w = control;
  while (w != nullptr && qobject_cast<TGameListItem*>(w) == nullptr) w = w->parentWidget();
  auto* item = qobject_cast<TGameListItem*>(w);
  if (item == nullptr) return;
  const QString name = item->values().name;
  QMessageBox ask(QMessageBox::Question, tr("提示"), tr("要从游戏列表中删除“%1”吗？").arg(name), QMessageBox::NoButton,
                  this);
  ask.setObjectName(QStringLiteral("deleteGameBox"));
  QPushButton* yes = ask.addButton(tr("删除"), QMessageBox::AcceptRole);
  ask.setDefaultButton(ask.addButton(tr("取消"), QMessageBox::RejectRole));
  ask.exec();
  if (ask.clickedButton() != yes) return;
  try {
    // The list tells this page (SyncWithList) as soon as the game is off it.
    games_.Delete(name.toStdString());
  } catch (const TGameFileError& error) {
    // The game is off the list for this run; the file still names it.
    ShowFailure(tr(kDeleteFailedText), QString::fromUtf8(error.what()));
  }
  PostGamesChanged();
}

void TfrmGamsManager::SyncWithList() {
  if (!built()) return;
  // Items are kept by their values, so a game whose item stays keeps its
  // icon and its selection; those of games that left the list go.
  std::multimap<TItemKey, TGameListItem*> unused;
  for (TGameListItem* item : ListBox1_->items()) unused.emplace(KeyOf(item->values()), item);
  ListBox1_->setUpdatesEnabled(false);
  for (int i = 0; i < games_.Count(); ++i) {
    const R_Game* game = games_.GetItem(i);
    const TGameItemValues values{QString::fromStdString(game->rf_Name), GamePath(game->rf_FileName), game->rf_GameType,
                                 QString::fromStdString(game->rf_Script)};
    const auto kept = unused.find(KeyOf(values));
    if (kept != unused.end()) {
      // Raised in list order: the box lists its items in that order.
      kept->second->raise();
      unused.erase(kept);
    } else {
      AddGameListItem(values.name, values.exe, values.script, values.gameType);
    }
  }
  for (auto& [key, item] : unused) {
    // The item may be inside the click of its own delete control: it goes
    // once that has returned.
    item->hide();
    item->setParent(nullptr);
    item->deleteLater();
  }
  FilterGames(CurrentFilter());
  ListBox1_->Realign();
  ListBox1_->setUpdatesEnabled(true);
  ListBox1_->content()->update();
}

std::uint8_t TfrmGamsManager::CurrentFilter() const {
  for (const char* name : {"btnNetGame", "btnGames"}) {
    const TBitmapStateButton* b = FindButton(QString::fromLatin1(name));
    if (b->isChecked()) return static_cast<std::uint8_t>(b->property("tag").toInt() & 0xFF);
  }
  return kAllGames;
}

void TfrmGamsManager::UpdateEmptyHint() {
  bool anyShown = false;
  for (TGameListItem* item : ListBox1_->items()) anyShown = anyShown || item->isVisibleTo(ListBox1_->content());
  emptyHint_->setText(games_.Count() == 0 ? tr(kNoGamesText) : tr(kNoGamesOfTypeText));
  PlaceEmptyHint();
  emptyHint_->setVisible(!anyShown);
  emptyHint_->raise();
}

void TfrmGamsManager::PlaceEmptyHint() {
  emptyHint_->setGeometry(ListBox1_->viewport()->rect().adjusted(24, 24, -24, -24));
}

void TfrmGamsManager::PostGamesChanged() {
  TMessage changed;
  changed.id = WM_GAMES_CHANGED;
  mainWindow_.post(changed);
}

void TfrmGamsManager::BitmapStateButton5Click() {
  auto dialog = std::make_unique<TfrmAddGameItem>(programFolder_ / "script", this, lastProgramFolder_);
  dialog->setObjectName(QStringLiteral("frmAddGameItem"));
  dialog->chooseFile = chooseFile;
  dialog->nameListed = [this](const QString& name) {
    const std::string utf8 = name.toStdString();
    for (int i = 0; i < games_.Count(); ++i) {
      if (games_.GetItem(i)->rf_Name == utf8) return true;
    }
    return false;
  };
  const int result = dialog->exec();
  // Also after a cancel: the folder the user went to is where the next
  // browse starts.
  if (!dialog->chosenProgramFolder().empty()) lastProgramFolder_ = dialog->chosenProgramFolder();
  if (result != QDialog::Accepted) return;
  AddGameFromDialog(*dialog);
}

void TfrmGamsManager::AddGameFromDialog(TfrmAddGameItem& dialog) {
  // The dialog closes with OK only without a refusal; called otherwise (by
  // a test, say) it adds nothing.
  if (!dialog.Refusal().isEmpty()) return;
  const QString name = dialog.TextBox1()->text().trimmed();
  const QString exeText = dialog.TextBox2()->text().trimmed();
  const QString scriptTyped = dialog.TextBox3()->text();
  const std::int32_t gameType = dialog.scbType()->currentIndex() == 1 ? 1 : 0;
  try {
    // Listed, the game reaches this page through the list (SyncWithList).
    if (!games_.Add(name.toStdString(), exeText.toStdString(), "", "", scriptTyped.trimmed().toStdString(),
                    scriptTyped.toStdString(), gameType)) {
      // A new name that was not added found the file damaged.
      ShowFailure(tr(kAddFailedText), tr(kDamagedListText));
      return;
    }
  } catch (const TGameFileError& error) {
    ShowFailure(tr(kAddFailedText), QString::fromUtf8(error.what()));
    return;
  }
  PostGamesChanged();
}

void TfrmGamsManager::ShowFailure(const QString& text, const QString& detail) {
  QMessageBox box(QMessageBox::Warning, tr("提示"), text, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("gameFailureBox"));
  box.setInformativeText(detail);
  box.exec();
}

bool TfrmGamsManager::eventFilter(QObject* watched, QEvent* event) {
  if (ListBox1_ != nullptr && watched == ListBox1_->viewport() && event->type() == QEvent::Resize) PlaceEmptyHint();
  if (ListBox1_ != nullptr && watched == ListBox1_->content()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        ListBox1MouseDown(static_cast<QMouseEvent*>(event)->position());
        break;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        ListBox1MouseUp(mouse->button(), mouse->position());
        break;
      }
      case QEvent::MouseButtonDblClick:
        // The second press of a double-click arrives as this event alone.
        ListBox1MouseDown(static_cast<QMouseEvent*>(event)->position());
        ListBox1DblClick();
        return true;
      default:
        break;
    }
  }
  return TBuiltOnFirstShow::eventFilter(watched, event);
}

void TfrmGamsManager::ListBox1MouseDown(QPointF point) {
  FListPointX = static_cast<float>(point.x());
  FListPointY = static_cast<float>(point.y());
  ListBox1_->Select(ListBox1_->ItemAt(point));
}

void TfrmGamsManager::ListBox1MouseUp(Qt::MouseButton button, QPointF point) {
  if (button != Qt::RightButton || ListBox1_->ItemAt(point) != nullptr) return;
  pm1_->popup(QCursor::pos());
}

void TfrmGamsManager::ListBox1DblClick() {
  TGameListItem* item = ListBox1_->ItemAt(QPointF(FListPointX, FListPointY));
  if (item == nullptr) return;
  // Sent: the main window handles it before the page goes on.
  mainWindow_.send(StartGameMessage(item->values()));
}

}  // namespace kelvo
