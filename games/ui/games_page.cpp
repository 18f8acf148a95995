#include "games/ui/games_page.h"

#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/messages.h"
#include "games/game_list.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_style.h"

namespace kelvo {

namespace fs = std::filesystem;
using skin::TBitmapStateButton;

namespace {

constexpr int kPageWidth = 753;
constexpr int kPageHeight = 494;
constexpr int kIconSize = 56;
// List padding: 5 left, 5 top, 5 right, 0 bottom.
constexpr int kPadLeft = 5;
constexpr int kPadTop = 5;
constexpr int kPadRight = 5;
constexpr int kColumns = 4;

// Texts of our own; the box titles follow the program's "提示".
const char* const kAddFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmGamsManager", "游戏没有添加。");
const char* const kDeleteFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmGamsManager", "游戏没有从游戏列表文件中删除。");
const char* const kDamagedListText = QT_TRANSLATE_NOOP("kelvo::TfrmGamsManager", "游戏列表文件无法读取，没有改动。");

}  // namespace

// ---- one item

TGameListItem::TGameListItem(TGameItemValues values, QPixmap icon, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), icon_(std::move(icon)) {
  setObjectName(QStringLiteral("gameitem"));
  setFixedSize(kWidth, kHeight);
  setToolTip(values_.name);
  delete_ = new TBitmapStateButton(this);
  delete_->setObjectName(QStringLiteral("delete"));
  delete_->setSkin(QStringLiteral("btn_delete"));
  delete_->setGeometry(kWidth - 16 - 6, 6, 16, 16);
  delete_->setToolTip(tr("删除"));
  delete_->hide();
}

QAbstractButton* TGameListItem::deleteControl() const { return delete_; }

void TGameListItem::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  ShowDelete();
  update();
}

void TGameListItem::ShowDelete() {
  delete_->setVisible(hover_ || selected_);
  delete_->raise();
}

void TGameListItem::enterEvent(QEnterEvent* event) {
  hover_ = true;
  ShowDelete();
  update();
  QWidget::enterEvent(event);
}

void TGameListItem::leaveEvent(QEvent* event) {
  hover_ = false;
  ShowDelete();
  update();
  QWidget::leaveEvent(event);
}

void TGameListItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
  QColor fill = skin::colors::kPanel;
  if (hover_) fill = fill.lighter(118);
  const QColor edge = selected_ ? skin::colors::kAccent : QColor(0x2c, 0x3e, 0x55);
  painter.setPen(QPen(edge, selected_ ? 1.6 : 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(panel, 6, 6);

  const QRect iconArea(9, (kHeight - kIconSize) / 2, kIconSize, kIconSize);
  if (!icon_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = icon_.deviceIndependentSize().toSize().scaled(iconArea.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(iconArea.center());
    painter.drawPixmap(target, icon_);
  }

  const int textLeft = iconArea.right() + 9;
  const QRect nameArea(textLeft, 14, kWidth - textLeft - 24, 24);
  QFont nameFont = font();
  nameFont.setBold(true);
  painter.setFont(nameFont);
  painter.setPen(skin::colors::kText);
  painter.drawText(nameArea, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(values_.name, Qt::ElideRight, nameArea.width()));
  painter.setFont(font());
  painter.setPen(skin::colors::kMuted);
  painter.drawText(QRect(textLeft, 40, kWidth - textLeft - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   GameTypeText(values_.gameType));
}

// ---- the list box

TGameListBox::TGameListBox(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("ListBox1"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setStyleSheet(
      QStringLiteral("QScrollArea#ListBox1 { background: #1b2838; border: 1px solid #2c3e55;"
                     " border-radius: 6px; }"));
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("ListBox1Content"));
  content->setAttribute(Qt::WA_StyledBackground);
  content->setStyleSheet(QStringLiteral("QWidget#ListBox1Content { background: #1b2838; }"));
  setWidget(content);
}

QList<TGameListItem*> TGameListBox::items() const {
  return content()->findChildren<TGameListItem*>(Qt::FindDirectChildrenOnly);
}

TGameListItem* TGameListBox::ItemAt(QPointF point) const {
  for (TGameListItem* item : items()) {
    if (item->isVisibleTo(content()) && item->geometry().contains(point.toPoint())) return item;
  }
  return nullptr;
}

TGameListItem* TGameListBox::selectedItem() const {
  for (TGameListItem* item : items()) {
    if (item->selected()) return item;
  }
  return nullptr;
}

void TGameListBox::Select(TGameListItem* item) {
  for (TGameListItem* each : items()) each->setSelected(each == item);
}

void TGameListBox::Realign() {
  // The same columns whether the scroll bar shows or not.
  const int inner = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width() - kPadLeft - kPadRight;
  const int pitch = std::max(TGameListItem::kWidth, inner / kColumns);
  int index = 0;
  for (TGameListItem* item : items()) {
    if (!item->isVisibleTo(content())) continue;
    const int column = index % kColumns;
    const int row = index / kColumns;
    item->move(kPadLeft + column * pitch + (pitch - TGameListItem::kWidth) / 2, kPadTop + row * TGameListItem::kHeight);
    ++index;
  }
  const int rows = (index + kColumns - 1) / kColumns;
  content()->resize(viewport()->width(), std::max(viewport()->height(), kPadTop + rows * TGameListItem::kHeight));
}

void TGameListBox::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  Realign();
}

// ---- the page

TfrmGamsManager::TfrmGamsManager(TGameList& games, MessageTarget& mainWindow, fs::path programFolder,
                                 TGameIconSource icons, QWidget* parent)
    : QWidget(parent),
      games_(games),
      mainWindow_(mainWindow),
      programFolder_(std::move(programFolder)),
      icons_(std::move(icons)) {
  setObjectName(QStringLiteral("frmGamsManager"));
  setFixedSize(kPageWidth, kPageHeight);
  setWindowTitle(tr("我的游戏"));

  auto makeButton = [this](const char* name, const char* skinName, QRect geometry, const char* text) {
    auto* b = new TBitmapStateButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setSkin(QString::fromLatin1(skinName));
    b->setGeometry(geometry);
    if (text != nullptr) b->setText(tr(text));
    return b;
  };
  // The title is a picture without action.
  auto* title = makeButton("BitmapStateButton1", "", QRect(14, 12, 81, 31), QT_TR_NOOP("我的游戏"));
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
    auto* b = makeButton(filters[i].name, "btn_tab", QRect(112 + i * 98, 15, 92, 26), filters[i].text);
    b->setStaysPressed(true);
    b->setProperty("tag", filters[i].tag);
    connect(b, &QAbstractButton::clicked, this, [this, b] { FilterClick(b); });
  }
  auto* add = makeButton("BitmapStateButton5", "btn_add", QRect(kPageWidth - 17 - 16, 20, 17, 17), nullptr);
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

  for (int i = 0; i < games_.Count(); ++i) {
    const R_Game* game = games_.GetItem(i);
    AddGameListItem(GameText(game->rf_Name), GamePath(game->rf_FileName), GameText(game->rf_Script), game->rf_GameType);
  }
  button(QStringLiteral("btnAll"))->setChecked(true);
  ListBox1_->Realign();
}

TBitmapStateButton* TfrmGamsManager::button(const QString& name) const {
  return findChild<TBitmapStateButton*>(name, Qt::FindDirectChildrenOnly);
}

void TfrmGamsManager::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), skin::colors::kBackground);
}

void TfrmGamsManager::AddGameListItem(const QString& name, const fs::path& exe, const QString& script,
                                      std::int32_t gameType) {
  auto* item = new TGameListItem(TGameItemValues{name, exe, gameType, script}, GameIcon(icons_, exe, kIconSize * 2),
                                 ListBox1_->content());
  connect(item->deleteControl(), &QAbstractButton::clicked, this,
          [this, control = item->deleteControl()] { DeleteGameClick(control); });
  item->show();
}

void TfrmGamsManager::FilterGames(std::uint8_t tag) {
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
  if (watched == ListBox1_->content()) {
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
  return QWidget::eventFilter(watched, event);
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
