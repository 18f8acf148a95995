#include "web/ui/login_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <memory>

#include "skin/bitmap_state_button.h"
#include "skin/path_text.h"
#include "skin/skin_style.h"
#include "translations/core_texts.h"
#include "web/account_store.h"

namespace kelvo {

using skin::TBitmapStateButton;

namespace {

constexpr int kWidth = 281;
constexpr int kHeight = 185;
constexpr int kLabelX = 12;
constexpr int kFieldX = 84;
constexpr int kFieldWidth = 170;

const char16_t* const kFieldStyle =
    u"QLineEdit, QComboBox { background: $field; color: $text; border: 1px solid $editEdge; border-radius: 3px;"
    " padding: 1px 4px; selection-background-color: $accent; selection-color: $background; }"
    "QLineEdit:hover, QComboBox:hover { border-color: $edgeHover; }"
    "QLineEdit:focus, QComboBox:focus { border-color: $accent; }"
    "QComboBox::drop-down { border: none; width: 16px; }"
    "QComboBox QAbstractItemView { background: $panel; color: $text; selection-background-color: $accent;"
    " selection-color: $background; border: 1px solid $dialogEdge; outline: none; }"
    "QComboBox QAbstractItemView::item { height: 19px; padding: 0 4px; }";

}  // namespace

TfrmLogin::TfrmLogin(const std::filesystem::path& programFolder, TRecordAutoLogin recordAutoLogin, QWidget* parent)
    : skin::TSkinDialog(parent, 11),
      recordAutoLogin_(std::move(recordAutoLogin)),
      Ini_(AccountFilePath(programFolder)) {
  setObjectName(QStringLiteral("TfrmLogin"));
  setFixedSize(kWidth, kHeight);
  setModal(true);
  setWindowTitle(tr("帐号登陆"));
  setStyleSheet(skin::Sheet(kFieldStyle) + skin::ComboArrowStyleSheet());

  auto* heading = new QLabel(tr("帐号登陆"), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  heading->setFont(skin::HouseFont(10));
  skin::ApplyStyle(heading, QStringLiteral("dialogheading"));
  heading->setGeometry(14, 6, 200, 22);
  heading->setAttribute(Qt::WA_TransparentForMouseEvents);

  btnClose = new TBitmapStateButton(this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setSkin(QStringLiteral("btn_cross"));
  btnClose->setGeometry(kWidth - 14 - 8, 8, 14, 14);
  btnClose->setAccessibleName(tr("关闭"));
  connect(btnClose, &QAbstractButton::clicked, this, &QDialog::reject);

  auto label = [this](const QString& text, int y) {
    auto* l = new QLabel(text, this);
    skin::ApplyStyle(l, QStringLiteral("norixlabelstyle"));
    // Right-aligned against the field, whatever the language's word length.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(kLabelX, y, kFieldX - kLabelX - 8, 24);
    return l;
  };

  auto* accountLabel = label(tr("帐号"), 40);
  ctbAccount = new QComboBox(this);
  ctbAccount->setObjectName(QStringLiteral("ctbAccount"));
  ctbAccount->setEditable(true);
  // The list holds the remembered accounts only, and a partly typed name is
  // never completed into a remembered one (which would fill its password).
  ctbAccount->setInsertPolicy(QComboBox::NoInsert);
  ctbAccount->setCompleter(nullptr);
  // A plain list and delegate, so that the style sheet sets the item height.
  ctbAccount->setView(new QListView(ctbAccount));
  ctbAccount->setItemDelegate(new QStyledItemDelegate(ctbAccount));
  ctbAccount->setGeometry(kFieldX, 40, kFieldWidth, 24);
  accountLabel->setBuddy(ctbAccount);
  connect(ctbAccount, &QComboBox::currentTextChanged, this, &TfrmLogin::ctbAccountChange);

  auto* passLabel = label(tr("密码"), 72);
  edtPass = new QLineEdit(this);
  edtPass->setObjectName(QStringLiteral("edtPass"));
  edtPass->setEchoMode(QLineEdit::Password);
  // Screen readers hear the field's name, never its text.
  edtPass->setAccessibleName(tr("密码"));
  edtPass->setGeometry(kFieldX, 72, kFieldWidth, 24);
  passLabel->setBuddy(edtPass);

  // Both use the house look of check boxes (the skin's "norixcheckstyle").
  chkPass = new QCheckBox(tr("记住密码"), this);
  chkPass->setObjectName(QStringLiteral("chkPass"));
  // Each as wide as its text, the second after the first.
  chkPass->setGeometry(kFieldX, 104, chkPass->sizeHint().width(), 22);
  cbLogin = new QCheckBox(tr("自动登陆"), this);
  cbLogin->setObjectName(QStringLiteral("cbLogin"));
  cbLogin->setGeometry(chkPass->geometry().right() + 12, 104, cbLogin->sizeHint().width(), 22);

  btnRemove = new TBitmapStateButton(this);
  btnRemove->setObjectName(QStringLiteral("btnRemove"));
  btnRemove->setSkin(QStringLiteral("btn_cross"));
  btnRemove->setGeometry(kFieldX + kFieldWidth + 5, 45, 14, 14);
  btnRemove->setToolTip(tr("删除这个帐号和它保存的密码"));
  btnRemove->setAccessibleName(tr("删除帐号"));
  btnRemove->setEnabled(false);
  connect(btnRemove, &QAbstractButton::clicked, this, [this] { btnRemoveClick(); });

  btnLogin = new TBitmapStateButton(this);
  btnLogin->setObjectName(QStringLiteral("btnLogin"));
  btnLogin->setSkin(QStringLiteral("btn_text"));
  btnLogin->setText(tr("登录"));
  btnLogin->setGeometry((kWidth - 88) / 2, 142, 88, 26);
  connect(btnLogin, &QAbstractButton::clicked, this, [this] { btnLoginClick(); });

  lblNote = new QLabel(this);
  lblNote->setObjectName(QStringLiteral("lblNote"));
  lblNote->setAlignment(Qt::AlignCenter);
  lblNote->setStyleSheet(skin::Sheet(u"color: $warning; font-size: 8pt;"));
  lblNote->setGeometry(8, 168, kWidth - 16, 16);

  LoadAccounts();
  // Such a file reads as empty; the user learns why the list is.
  lblNote->setText(TooLarge() ? tr("帐号文件太大（超过 4 MiB），没有读取。") : QString());
  ctbAccount->setFocus();
}

bool TfrmLogin::TooLarge() const { return AccountFileState(Ini_) == TAccountFileState::kTooLarge; }

void TfrmLogin::LoadAccounts() {
  FAccounts_.Assign(kelvo::LoadAccounts(Ini_));
  // Filling the list would pick its first entry; the text stays empty until
  // the user picks or types.
  const QSignalBlocker quiet(ctbAccount);
  ctbAccount->clear();
  for (const std::string& name : FAccounts_.Names()) ctbAccount->addItem(QString::fromStdString(name));
  ctbAccount->setCurrentIndex(-1);
  ctbAccount->setEditText(QString());
}

void TfrmLogin::ctbAccountChange(const QString& text) {
  const TAccount* account = FAccounts_.Find(text.toStdString());
  btnRemove->setEnabled(account != nullptr);
  // A stored password that no longer opens (its key is gone) is said so in
  // the empty box; the stored text itself is never shown.
  const bool unreadable = account != nullptr && account->unreadable;
  edtPass->setPlaceholderText(unreadable ? tr("保存的密码无法读取") : QString());
  if (account == nullptr) return;
  // Every account of the list was remembered with its password.
  chkPass->setChecked(true);
  if (unreadable) {
    edtPass->clear();
    return;
  }
  if (const std::string* password = FAccounts_.RememberedPassword(text.toStdString())) {
    edtPass->setText(QString::fromStdString(*password));
  }
}

bool TfrmLogin::btnRemoveClick() {
  const QString name = ctbAccount->currentText();
  const TAccount* account = FAccounts_.Find(name.toStdString());
  if (account == nullptr) return false;
  QMessageBox ask(QMessageBox::Question, windowTitle(), tr("删除帐号“%1”和它保存的密码？").arg(name),
                  QMessageBox::Yes | QMessageBox::No, this);
  ask.setObjectName(QStringLiteral("removeAccountBox"));
  ask.setDefaultButton(QMessageBox::No);
  if (ask.exec() != QMessageBox::Yes) return false;
  if (const TResult removed = RemoveAccount(Ini_, account->name); !removed) {
    ReportSaveFailure(tr("帐号没有删除。"), ShowFailureDetail(removed.message));
    return false;
  }
  LoadAccounts();
  edtPass->clear();
  edtPass->setPlaceholderText(QString());
  chkPass->setChecked(false);
  btnRemove->setEnabled(false);
  return true;
}

bool TfrmLogin::btnLoginClick() {
  if (chkPass->isChecked()) {
    const std::string account = ctbAccount->currentText().toStdString();
    const std::string password = edtPass->text().toStdString();
    // The list changes only with the file, so that the window never offers
    // a password the file did not keep.
    // A file too large to read is never rewritten: it would lose every
    // account the program could not read.
    if (TooLarge()) {
      ReportSaveFailure(tr("帐号没有保存。"),
                        tr("帐号文件 %1 太大（超过 4 MiB），程序不读取也不改写它。").arg(skin::ToQString(Ini_)));
      return false;
    }
    if (const TResult saved = SaveAccount(Ini_, account, password); !saved) {
      ReportSaveFailure(tr("帐号没有保存。"), ShowFailureDetail(saved.message));
      return false;
    }
    FAccounts_.Remember(account, password);
  }
  if (recordAutoLogin_) recordAutoLogin_(cbLogin->isChecked());
  accept();
  return true;
}

void TfrmLogin::ReportSaveFailure(const QString& text, const QString& message) {
  // The box belongs to the owner's window, so it outlives this one; the
  // store's message names the file, never the password.
  QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : this;
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kelvo"), text, QMessageBox::Ok, owner);
  box->setObjectName(QStringLiteral("accountSaveFailedBox"));
  box->setInformativeText(message);
  box->setWindowModality(Qt::ApplicationModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  skin::CentreOn(*box, *this);
}

void ShowLoginWindow(QWidget* owner, const std::filesystem::path& programFolder,
                     const TRecordAutoLogin& recordAutoLogin) {
  const auto window = std::make_unique<TfrmLogin>(programFolder, recordAutoLogin, owner);
  window->exec();
}

void WireLoginButton(QAbstractButton& button, QWidget& owner, std::filesystem::path programFolder,
                     TRecordAutoLogin recordAutoLogin) {
  QObject::connect(&button, &QAbstractButton::clicked, &owner,
                   [&owner, folder = std::move(programFolder), record = std::move(recordAutoLogin)] {
                     ShowLoginWindow(&owner, folder, record);
                   });
}

}  // namespace kelvo
