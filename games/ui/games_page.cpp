#include "games/ui/games_page.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <system_error>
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
  // The page lists the games of its creation (later changes of the list by
  // others reach it at the next start, as they always did).
  listed_.reserve(static_cast<std::size_t>(games_.Count()));
  for (int i = 0; i < games_.Count(); ++i) {
    const R_Game* game = games_.GetItem(i);
    listed_.push_back(TGameItemValues{QString::fromStdString(game->rf_Name), GamePath(game->rf_FileName),
                                      game->rf_GameType, QString::fromStdString(game->rf_Script)});
  }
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

  for (const TGameItemValues& game : listed_) AddGameListItem(game.name, game.exe, game.script, game.gameType);
  listed_.clear();
  button(QStringLiteral("btnAll"))->setChecked(true);
  ListBox1_->Realign();
}

TBitmapStateButton* TfrmGamsManager::button(const QString& name) {
  EnsureBuilt();
  return findChild<TBitmapStateButton*>(name, Qt::FindDirectChildrenOnly);
}

TGameListBox* TfrmGamsManager::ListBox1() {
  EnsureBuilt();
  return ListBox1_;
}

QMenu* TfrmGamsManager::pm1() {
  EnsureBuilt();
  return pm1_;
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
  // The item goes now; the control whose click brought us here still runs,
  // so the item is freed once that has returned.
  item->hide();
  item->setParent(nullptr);
  item->deleteLater();
  ListBox1_->Realign();
  try {
    games_.Delete(name.toStdString());
  } catch (const TGameFileError& error) {
    // The game is off the list for this run; the file still names it.
    ShowFailure(tr(kDeleteFailedText), QString::fromUtf8(error.what()));
  }
}

void TfrmGamsManager::BitmapStateButton5Click() {
  auto dialog = std::make_unique<TfrmAddGameItem>(programFolder_ / "script", this);
  dialog->setObjectName(QStringLiteral("frmAddGameItem"));
  dialog->chooseFile = chooseFile;
  if (dialog->exec() != QDialog::Accepted) return;
  AddGameFromDialog(*dialog);
}

void TfrmGamsManager::AddGameFromDialog(TfrmAddGameItem& dialog) {
  EnsureBuilt();
  const QString name = dialog.TextBox1()->text().trimmed();
  if (name.isEmpty()) {
    QMessageBox box(QMessageBox::Warning, tr("提示"), tr("游戏名称不能为空"), QMessageBox::Ok, &dialog);
    box.setObjectName(QStringLiteral("emptyNameBox"));
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
    return;
  }
  const QString exeText = dialog.TextBox2()->text().trimmed();
  const fs::path exe = GamePath(exeText);
  std::error_code ec;
  if (exeText.isEmpty() || !fs::is_regular_file(exe, ec)) return;  // refused without a message

  const QString scriptTyped = dialog.TextBox3()->text();
  const std::int32_t gameType = dialog.scbType()->currentIndex() == 1 ? 1 : 0;
  const std::string nameUtf8 = name.toStdString();
  bool listed = false;
  for (int i = 0; i < games_.Count() && !listed; ++i) listed = games_.GetItem(i)->rf_Name == nameUtf8;
  try {
    const bool added = games_.Add(nameUtf8, exeText.toStdString(), "", "", scriptTyped.trimmed().toStdString(),
                                  scriptTyped.toStdString(), gameType);
    // A name listed already is replaced in the file while the list keeps
    // its record; a new name that was not added found the file damaged.
    if (!added && !listed) {
      ShowFailure(tr(kAddFailedText), tr(kDamagedListText));
      return;
    }
  } catch (const TGameFileError& error) {
    ShowFailure(tr(kAddFailedText), QString::fromUtf8(error.what()));
    return;
  }
  ListBox1_->setUpdatesEnabled(false);
  AddGameListItem(name, exe, scriptTyped, gameType);
  ListBox1_->Realign();
  ListBox1_->setUpdatesEnabled(true);
  ListBox1_->content()->update();
  TMessage changed;
  changed.id = WM_GAMES_CHANGED;
  mainWindow_.post(changed);
}

void TfrmGamsManager::ShowFailure(const QString& text, const QString& detail) {
  QMessageBox box(QMessageBox::Warning, tr("提示"), text, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("gameFailureBox"));
  box.setInformativeText(detail);
  box.exec();
}

bool TfrmGamsManager::eventFilter(QObject* watched, QEvent* event) {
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
