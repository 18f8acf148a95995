// The login window on the offscreen platform: what its login button stores
// and what the cross keeps, the password box as accounts are picked and
// typed, a refused account file, and the main window's login button.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QStringDecoder>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/settings_store.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_bridge.h"
#include "platform/data_protection.h"
#include "platform/profile_file.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "web/account_store.h"
#include "web/ui/login_window.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray Bytes(const fs::path& file) {
  QFile f(QString::fromStdU16String(file.u16string()));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The file as text: the profile files are UTF-16LE with a byte-order mark
// when the program made them, UTF-8 when older versions or users did.
QString Text(const fs::path& file) {
  const QByteArray bytes = Bytes(file);
  QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
  return decode(bytes);
}

void WriteBytes(const fs::path& file, const QByteArray& bytes) {
  QFile f(QString::fromStdU16String(file.u16string()));
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Clicks a check box on its indicator (its centre may lie past the text).
void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Key presses that carry `text`, one character each; QTest::keyClicks takes
// Latin-1 only, and names and passwords are often Chinese.
void Keys(QWidget* widget, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into the combo's text box as a user does, after clearing it.
void Type(QComboBox* combo, const QString& text) {
  combo->lineEdit()->selectAll();
  QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
  Keys(combo->lineEdit(), text);
}

// A program folder whose account file two users have saved into, plus the
// settings record as the program starts with it.
struct TLoginRig {
  TProgramFolder folder;
  fs::path accountFile = AccountFilePath(folder.path());
  QWidget owner;  // stands for the main window

  TLoginRig() {
    SystemConfig = R_System{};
    owner.resize(500, 400);
    owner.show();
  }
  void Remember(const char* name, const char* password) { QVERIFY(SaveAccount(accountFile, name, password).ok); }
  std::unique_ptr<TfrmLogin> Open() {
    auto w = std::make_unique<TfrmLogin>(folder.path(), settings::SetAutoLoginWeb, &owner);
    w->show();
    return w;
  }
};

}  // namespace

class LoginUiTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndStartState();
  void loginStoresOnlyWhenRemembering_data();
  void loginStoresOnlyWhenRemembering();
  void savingTheSameAccountTwiceKeepsOneKey();
  void pickedAccountsFillThePasswordTypedUnknownOnesDoNot();
  void clearPasswordOfAnOldFileIsProtectedOnTheNextSave();
  void unreadableStoredPasswordIsSaidNotShown();
  void crossKeepsEverything_data();
  void crossKeepsEverything();
  void refusedAccountFileKeepsTheWindowOpen();
  void damagedAccountOrKeyFileNeverShowsTheStoredText_data();
  void damagedAccountOrKeyFileNeverShowsTheStoredText();
  void aTooLargeAccountFileSaysSo();
  void anAccountIsRemovedWithItsPassword();
  void mainWindowLoginButtonOpensAndFreesTheWindow();
};

void LoginUiTest::layoutAndStartState() {
  TLoginRig t;
  t.Remember("bob", "first");
  t.Remember("\xE7\x8E\xA9\xE5\xAE\xB6", "second");  // 玩家
  t.owner.move(100, 80);
  auto w = t.Open();
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  QCOMPARE(w->size(), QSize(281, 185));
  QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(w->windowTitle(), Q("帐号登陆"));
  QCOMPARE(w->frameGeometry().center(), t.owner.frameGeometry().center());
  for (const char* name : {"ctbAccount", "edtPass", "chkPass", "cbLogin", "btnLogin", "btnClose"}) {
    QVERIFY2(w->findChild<QWidget*>(Q(name)) != nullptr, name);
  }
  QCOMPARE(w->btnClose->size(), QSize(14, 14));
  QCOMPARE(w->btnClose->geometry().right(), w->width() - 9);
  QVERIFY(w->ctbAccount->isEditable());
  QCOMPARE(w->chkPass->text(), Q("记住密码"));
  QCOMPARE(w->cbLogin->text(), Q("自动登陆"));
  QVERIFY(!w->chkPass->isChecked());
  QVERIFY(!w->cbLogin->isChecked());
  QCOMPARE(w->edtPass->echoMode(), QLineEdit::Password);
  // The list holds the file's accounts in file order; nothing is picked yet.
  QCOMPARE(w->ctbAccount->count(), 2);
  QCOMPARE(w->ctbAccount->itemText(0), Q("bob"));
  QCOMPARE(w->ctbAccount->itemText(1), Q("\xE7\x8E\xA9\xE5\xAE\xB6"));
  QCOMPARE(w->ctbAccount->currentText(), QString());
  QCOMPARE(w->edtPass->text(), QString());
  QCOMPARE(w->ctbAccount->view()->sizeHintForRow(0), 19);
}

void LoginUiTest::loginStoresOnlyWhenRemembering_data() {
  QTest::addColumn<bool>("remember");
  QTest::addColumn<bool>("autoLogin");
  QTest::newRow("neither") << false << false;
  QTest::newRow("automatic login only") << false << true;
  QTest::newRow("remember only") << true << false;
  QTest::newRow("both") << true << true;
}

void LoginUiTest::loginStoresOnlyWhenRemembering() {
  QFETCH(bool, remember);
  QFETCH(bool, autoLogin);
  TLoginRig t;
  t.Remember("bob", "first");
  const QByteArray before = Bytes(t.accountFile);
  SystemConfig.rf_AutoLoginWeb = !autoLogin;
  const QByteArray settingsBefore = Bytes(t.folder.file("system"));
  auto w = t.Open();
  Type(w->ctbAccount, Q("\xE7\x8E\xA9\xE5\xAE\xB6"));
  Keys(w->edtPass, Q("s3cret \xE5\xAF\x86"));
  if (remember) Click(w->chkPass);
  if (autoLogin) Click(w->cbLogin);
  QTest::mouseClick(w->btnLogin, Qt::LeftButton);

  QVERIFY(!w->isVisible());
  QCOMPARE(w->result(), int(QDialog::Accepted));
  QCOMPARE(SystemConfig.rf_AutoLoginWeb, autoLogin);
  QCOMPARE(Bytes(t.folder.file("system")), settingsBefore);  // in memory only
  const auto accounts = LoadAccounts(t.accountFile);
  if (!remember) {
    QCOMPARE(Bytes(t.accountFile), before);
    QCOMPARE(accounts.size(), 1u);
    QCOMPARE(w->Accounts().Items().size(), 1u);
    return;
  }
  QCOMPARE(accounts.size(), 2u);
  QCOMPARE(accounts[0].password, std::string("first"));
  QCOMPARE(accounts[1].name, std::string("\xE7\x8E\xA9\xE5\xAE\xB6"));
  QCOMPARE(accounts[1].password, std::string("s3cret \xE5\xAF\x86"));
  QVERIFY(accounts[1].protected_value);
  QVERIFY(!Text(t.accountFile).contains(Q("s3cret")));
  QCOMPARE(w->Accounts().Names(), (std::vector<std::string>{"bob", accounts[1].name}));
}

void LoginUiTest::savingTheSameAccountTwiceKeepsOneKey() {
  TLoginRig t;
  t.Remember("alice", "a");
  for (const char* name : {"Bob", "BOB"}) {
    auto w = t.Open();
    Type(w->ctbAccount, Q(name));
    // Remembered the first time, the account comes back with its box ticked.
    QCOMPARE(w->chkPass->isChecked(), std::string_view(name) == "BOB");
    w->edtPass->setText(Q(name) + Q("-password"));
    if (!w->chkPass->isChecked()) Click(w->chkPass);
    QTest::mouseClick(w->btnLogin, Qt::LeftButton);
    QCOMPARE(w->result(), int(QDialog::Accepted));
  }
  const auto accounts = LoadAccounts(t.accountFile);
  QCOMPARE(accounts.size(), 2u);
  QCOMPARE(accounts[1].name, std::string("Bob"));  // the key keeps its first spelling
  QCOMPARE(accounts[1].password, std::string("BOB-password"));
  QCOMPARE(Text(t.accountFile).toLower().count(Q("bob=")), 1);

  // The next window offers it once, with the newer password.
  auto w = t.Open();
  QCOMPARE(w->ctbAccount->count(), 2);
  w->ctbAccount->setCurrentIndex(1);
  QCOMPARE(w->edtPass->text(), Q("BOB-password"));
}

void LoginUiTest::pickedAccountsFillThePasswordTypedUnknownOnesDoNot() {
  TLoginRig t;
  t.Remember("bob", "first");
  t.Remember("nopass", "");
  t.Remember("\xE7\x8E\xA9\xE5\xAE\xB6", "\xE5\xAF\x86\xE7\xA0\x81");  // 玩家 / 密码
  auto w = t.Open();
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));

  // Picked from the list with the keyboard, as from the drop-down.
  w->ctbAccount->setFocus();
  QTest::keyClick(w->ctbAccount, Qt::Key_Down);
  QCOMPARE(w->ctbAccount->currentText(), Q("bob"));
  QCOMPARE(w->edtPass->text(), Q("first"));
  w->ctbAccount->setCurrentIndex(2);
  QCOMPARE(w->edtPass->text(), Q("\xE5\xAF\x86\xE7\xA0\x81"));

  // A remembered account without a password leaves the box as it is.
  w->ctbAccount->setCurrentIndex(1);
  QCOMPARE(w->edtPass->text(), Q("\xE5\xAF\x86\xE7\xA0\x81"));

  // Typed: an unknown name, and the first letters of a remembered one, leave
  // the box alone; a remembered name in other letters fills it.
  w->edtPass->setText(Q("typed by hand"));
  Type(w->ctbAccount, Q("carol"));
  QCOMPARE(w->edtPass->text(), Q("typed by hand"));
  Type(w->ctbAccount, Q("bo"));
  QCOMPARE(w->ctbAccount->currentText(), Q("bo"));
  QCOMPARE(w->edtPass->text(), Q("typed by hand"));
  Keys(w->ctbAccount->lineEdit(), Q("B"));
  QCOMPARE(w->edtPass->text(), Q("first"));

  // Typing never adds to the list.
  QTest::keyClick(w->ctbAccount->lineEdit(), Qt::Key_Return);
  QCOMPARE(w->ctbAccount->count(), 3);
}

void LoginUiTest::clearPasswordOfAnOldFileIsProtectedOnTheNextSave() {
  TLoginRig t;
  WriteBytes(t.accountFile, "[Account]\r\nold=plain secret\r\nother=kept\r\n");
  auto w = t.Open();
  w->ctbAccount->setCurrentIndex(0);
  QCOMPARE(w->edtPass->text(), Q("plain secret"));
  QVERIFY(w->chkPass->isChecked());  // remembered: ticked as picked
  QTest::mouseClick(w->btnLogin, Qt::LeftButton);
  QCOMPARE(w->result(), int(QDialog::Accepted));

  const auto stored = platform::OpenProfileFile(t.accountFile)->Read("Account", "old");
  QVERIFY(stored.has_value());
  QVERIFY2(stored->starts_with(platform::kProtectedPrefix), stored->c_str());
  QVERIFY(!Text(t.accountFile).contains(Q("plain secret")));
  QVERIFY(Text(t.accountFile).contains(Q("other=kept")));
  QCOMPARE(platform::OpenProfileFile(t.accountFile)->Read("Account", "other"), std::optional<std::string>("kept"));
  const auto accounts = LoadAccounts(t.accountFile);
  QCOMPARE(accounts.size(), 2u);
  QCOMPARE(accounts[0].password, std::string("plain secret"));
  QVERIFY(accounts[0].protected_value);
}

// The key that sealed a stored password is gone (here: the value is not
// ours): the box never shows the stored text; it is empty and says that the
// saved password cannot be read. Another account's password still fills it.
void LoginUiTest::unreadableStoredPasswordIsSaidNotShown() {
  TLoginRig t;
  t.Remember("bob", "first");
  const std::string sealed = "kvp1:c2VhbGVkIHdpdGggYSBsb3N0IGtleSAxMjM0NTY3ODkwYWJjZGVm";
  WriteBytes(t.accountFile,
             "[Account]\r\nbob=" +
                 QByteArray::fromStdString(*platform::OpenProfileFile(t.accountFile)->Read("Account", "bob")) +
                 "\r\nlost=" + QByteArray::fromStdString(sealed) + "\r\n");
  auto w = t.Open();
  w->ctbAccount->setCurrentIndex(0);
  QCOMPARE(w->edtPass->text(), Q("first"));
  w->ctbAccount->setCurrentIndex(1);
  QCOMPARE(w->edtPass->text(), QString());
  QVERIFY(!w->edtPass->placeholderText().isEmpty());
  QVERIFY(!w->edtPass->text().contains(Q("kvp1")));
  w->ctbAccount->setCurrentIndex(0);
  QCOMPARE(w->edtPass->text(), Q("first"));
  QVERIFY(w->edtPass->placeholderText().isEmpty());
}

void LoginUiTest::crossKeepsEverything_data() {
  QTest::addColumn<bool>("autoLoginBefore");
  QTest::newRow("automatic login on") << true;
  QTest::newRow("automatic login off") << false;
}

void LoginUiTest::crossKeepsEverything() {
  QFETCH(bool, autoLoginBefore);
  TLoginRig t;
  t.Remember("bob", "first");
  SystemConfig.rf_AutoLoginWeb = autoLoginBefore;
  const QByteArray before = Bytes(t.accountFile);
  auto w = t.Open();
  Type(w->ctbAccount, Q("bob"));
  w->edtPass->setText(Q("changed"));
  Click(w->chkPass);
  w->cbLogin->setChecked(!autoLoginBefore);
  QTest::mouseClick(w->btnClose, Qt::LeftButton);

  QVERIFY(!w->isVisible());
  QCOMPARE(w->result(), int(QDialog::Rejected));
  QCOMPARE(SystemConfig.rf_AutoLoginWeb, autoLoginBefore);
  QCOMPARE(Bytes(t.accountFile), before);
  QCOMPARE(*w->Accounts().RememberedPassword("bob"), std::string("first"));
}

void LoginUiTest::refusedAccountFileKeepsTheWindowOpen() {
  TLoginRig t;
  // A folder where the account file should be: no user, root included, can
  // replace it.
  fs::create_directories(t.accountFile);
  SystemConfig.rf_AutoLoginWeb = false;
  auto w = t.Open();
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  Type(w->ctbAccount, Q("bob"));
  Keys(w->edtPass, Q("hunter2"));
  Click(w->chkPass);
  Click(w->cbLogin);
  QTest::mouseClick(w->btnLogin, Qt::LeftButton);

  QVERIFY2(w->isVisible(), "a failed save keeps the window open");
  QCOMPARE(w->result(), int(QDialog::Rejected));
  QVERIFY2(!SystemConfig.rf_AutoLoginWeb, "nothing is recorded while the window stays");
  QVERIFY(w->Accounts().Items().empty());
  auto* box = t.owner.findChild<QMessageBox*>(Q("accountSaveFailedBox"), Qt::FindDirectChildrenOnly);
  QVERIFY2(box != nullptr, "the error box belongs to the owner");
  QVERIFY(box->isVisible());
  QCOMPARE(box->windowModality(), Qt::ApplicationModal);
  // In the program's language (the store words it in English).
  QVERIFY2(box->informativeText().startsWith(Q("无法写入 ")), qPrintable(box->informativeText()));
  for (const QString& shown : {box->text(), box->informativeText(), box->detailedText(), w->edtPass->toolTip(),
                               w->edtPass->accessibleName(), w->edtPass->displayText()}) {
    QVERIFY2(!shown.contains(Q("hunter2")), qPrintable(shown));
  }
  box->close();

  // Once the file can be written, the same click stores and closes.
  fs::remove(t.accountFile);
  QTest::mouseClick(w->btnLogin, Qt::LeftButton);
  QVERIFY(!w->isVisible());
  QCOMPARE(w->result(), int(QDialog::Accepted));
  QVERIFY(SystemConfig.rf_AutoLoginWeb);
  QCOMPARE(LoadAccounts(t.accountFile).size(), 1u);
  QTRY_VERIFY(t.owner.findChild<QMessageBox*>(Q("accountSaveFailedBox")) == nullptr);
}

void LoginUiTest::damagedAccountOrKeyFileNeverShowsTheStoredText_data() {
  QTest::addColumn<QString>("damage");
  QTest::newRow("value cut short") << "value";
  QTest::newRow("key file of another key") << "other key";
  QTest::newRow("key file emptied") << "empty key";
  QTest::newRow("key file of garbage") << "garbage key";
}

// The stored password cannot be read back: the account is listed, its
// password box stays empty and says why, and nothing of the stored text
// ever reaches the box. Another account's password still fills it.
void LoginUiTest::damagedAccountOrKeyFileNeverShowsTheStoredText() {
  QFETCH(QString, damage);
  TLoginRig t;
  t.Remember("bob", "first");
  t.Remember("carol", "second");
  const fs::path key = t.folder.file("config/kelvo/secret.key");
  if (damage == Q("value")) {
    const std::string stored = *platform::OpenProfileFile(t.accountFile)->Read("Account", "carol");
    WriteBytes(t.accountFile,
               "[Account]\r\nbob=" +
                   QByteArray::fromStdString(*platform::OpenProfileFile(t.accountFile)->Read("Account", "bob")) +
                   "\r\ncarol=" + QByteArray::fromStdString(stored.substr(0, stored.size() - 9)) + "\r\n");
  } else {
#ifdef _WIN32
    QSKIP("Windows seals passwords for the user, with no key file of ours");
#endif
    // A key file the stored passwords were not sealed with: all of them are lost.
    QVERIFY(fs::exists(key));
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
    WriteBytes(key, damage == Q("empty key")   ? QByteArray()
                    : damage == Q("other key") ? QByteArray(32, 'k')
                                               : QByteArray(200, 'g'));
  }
  auto w = t.Open();
  QCOMPARE(w->ctbAccount->count(), 2);
  for (int i = 0; i < 2; ++i) {
    w->edtPass->setText(Q("typed"));
    w->chkPass->setChecked(false);
    w->ctbAccount->setCurrentIndex(i);
    const bool lost = damage != Q("value") || i == 1;
    // The account was remembered: its box is ticked either way.
    QVERIFY(w->chkPass->isChecked());
    if (!lost) {
      QCOMPARE(w->edtPass->text(), Q("first"));
      QVERIFY(w->edtPass->placeholderText().isEmpty());
      continue;
    }
    QCOMPARE(w->edtPass->text(), QString());
    QCOMPARE(w->edtPass->placeholderText(), Q("保存的密码无法读取"));
    QVERIFY(!w->edtPass->displayText().contains(Q("kvp1")));
  }
}

// Over the size every settings file is read up to: not read, never
// rewritten, and said so ("too large"), not "Unable to write".
void LoginUiTest::aTooLargeAccountFileSaysSo() {
  TLoginRig t;
  WriteBytes(t.accountFile, "[Account]\r\nbob=x\r\n" + QByteArray(5 * 1024 * 1024, ';'));
  const QByteArray before = Bytes(t.accountFile);
  auto w = t.Open();
  QCOMPARE(w->ctbAccount->count(), 0);
  QVERIFY(w->lblNote->isVisible());
  QVERIFY2(w->lblNote->text().contains(Q("太大")), qPrintable(w->lblNote->text()));
  Type(w->ctbAccount, Q("bob"));
  Keys(w->edtPass, Q("new"));
  Click(w->chkPass);
  QTest::mouseClick(w->btnLogin, Qt::LeftButton);
  QVERIFY(w->isVisible());
  auto* box = t.owner.findChild<QMessageBox*>(Q("accountSaveFailedBox"), Qt::FindDirectChildrenOnly);
  QVERIFY(box != nullptr);
  QVERIFY2(box->informativeText().contains(Q("太大")), qPrintable(box->informativeText()));
  QVERIFY(!box->informativeText().contains(Q("Unable to write")));
  box->close();
  QVERIFY(Bytes(t.accountFile) == before);
}

void LoginUiTest::anAccountIsRemovedWithItsPassword() {
  TLoginRig t;
  t.Remember("bob", "first");
  t.Remember("carol", "second");
  t.Remember("dave", "third");
  auto w = t.Open();
  QVERIFY(!w->btnRemove->isEnabled());  // nothing picked
  w->ctbAccount->setCurrentIndex(1);
  QVERIFY(w->btnRemove->isEnabled());

  // Asked first: No keeps it.
  OnNextDialog<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
  QTest::mouseClick(w->btnRemove, Qt::LeftButton);
  QCOMPARE(LoadAccounts(t.accountFile).size(), 3u);

  OnNextDialog<QMessageBox>([](QMessageBox& box) {
    QVERIFY(box.text().contains(Q("carol")));
    box.button(QMessageBox::Yes)->click();
  });
  QTest::mouseClick(w->btnRemove, Qt::LeftButton);
  const auto accounts = LoadAccounts(t.accountFile);
  QCOMPARE(accounts.size(), 2u);
  QCOMPARE(accounts[0].name, std::string("bob"));
  QCOMPARE(accounts[1].name, std::string("dave"));
  QVERIFY(!platform::OpenProfileFile(t.accountFile)->Read("Account", "carol").has_value());
  // The window follows: out of the list, the box empty.
  QCOMPARE(w->ctbAccount->count(), 2);
  QCOMPARE(w->ctbAccount->findText(Q("carol")), -1);
  QCOMPARE(w->edtPass->text(), QString());
  QVERIFY(!w->btnRemove->isEnabled());
  // A name typed in other letters is the same account.
  Type(w->ctbAccount, Q("DAVE"));
  QVERIFY(w->btnRemove->isEnabled());
}

void LoginUiTest::mainWindowLoginButtonOpensAndFreesTheWindow() {
  TProgramFolder folder;
  SystemConfig = R_System{};
  { QVERIFY(SaveAccount(AccountFilePath(folder.path()), "bob", "first").ok); }
  TShellServices s = FakeShellServices(folder.path());
  TfrmKelvo main(std::move(s));
  main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main));
  WireLoginButton(*main.button(Q("btnLogin")), main, folder.path(), settings::SetAutoLoginWeb);

  for (bool viaLogin : {false, true}) {
    bool seen = false;
    OnNextDialog<TfrmLogin>([&](TfrmLogin& w) {
      seen = true;
      QCOMPARE(w.parentWidget(), &main);
      QVERIFY(w.isModal());
      QCOMPARE(w.ctbAccount->count(), 1);  // read from the program folder
      Click(w.cbLogin);
      QTest::mouseClick(viaLogin ? static_cast<QAbstractButton*>(w.btnLogin) : w.btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(main.button(Q("btnLogin")), Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY2(main.findChildren<TfrmLogin*>().isEmpty(), "the window is freed when it closes");
    QCOMPARE(SystemConfig.rf_AutoLoginWeb, viaLogin);
  }
}

QTEST_MAIN(LoginUiTest)
#include "login_ui_test.moc"
