#include "app/ui/system_set_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>

#include "app/ui/hotkey_bridge.h"
#include "app/ui/hotkey_grid.h"
#include "app/ui/settings_bridge.h"
#include "platform/autostart.h"
#include "platform/foreground_window.h"
#include "platform/profile_file.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "skin/skin_widgets.h"
#include "translations/core_texts.h"
#include "translations/language_choice.h"

namespace kelvo {

using skin::TBitmapStateButton;

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 277;
// Inside the page frame of the background (108..414 by 38..232), with a
// margin of its own so that no text touches the frame.
constexpr QRect kPageArea(118, 46, 286, 180);
// The program's start entry (a Run value, a desktop entry named after it).
constexpr const char* kStartEntryName = "Kelvo";

template <class T>
T* Make(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* w = new T(text, parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(geometry);
  return w;
}

// Sets a radio button of an exclusive group, including to unchecked, which
// an exclusive group otherwise refuses.
void SetChecked(QButtonGroup& group, QRadioButton* button, bool checked) {
  group.setExclusive(false);
  button->setChecked(checked);
  group.setExclusive(true);
}

}  // namespace

TfrmSystemSetWindow::TfrmSystemSetWindow(std::filesystem::path programFolder, std::filesystem::path programPath,
                                         QWidget* parent)
    : skin::TSkinDialog(parent, 17), programFolder_(std::move(programFolder)), programPath_(std::move(programPath)) {
  setObjectName(QStringLiteral("TfrmSystemSetWindow"));
  setWindowTitle(tr("系统设置"));
  setFixedSize(kWidth, kHeight);
  setBackground(skin::Picture(QStringLiteral("settings_bg")));

  auto* heading = skin::MakeLabel(this, tr("系统设置"), QRect(14, 6, 200, 24), 15);
  heading->setObjectName(QStringLiteral("heading"));

  auto* header = skin::MakeButton(this, "BitmapStateButton1", "settings_header", QRect(10, 40, 92, 30));
  header->setAttribute(Qt::WA_TransparentForMouseEvents);

  const char* pageNames[4] = {"btnGeneral", "btnHotkey", "btnUpdate", "btnSkin"};
  const char* pageTexts[4] = {QT_TR_NOOP("常规设置"), QT_TR_NOOP("热键设置"), QT_TR_NOOP("自动更新"),
                              QT_TR_NOOP("更换皮肤")};
  pages_[0] = BuildGeneral();
  pages_[1] = BuildHotkeys();
  pages_[2] = BuildUpdate();
  pages_[3] = BuildSkin();
  const char* layoutNames[4] = {"Layout3", "Layout4", "Layout5", "Layout6"};
  for (int i = 0; i < 4; ++i) {
    pages_[i]->setObjectName(QString::fromLatin1(layoutNames[i]));
    pages_[i]->setGeometry(kPageArea);
    auto* b = skin::MakeButton(this, pageNames[i], "btn_page", QRect(10, 76 + i * 34, 92, 30), tr(pageTexts[i]));
    b->setStaysPressed(true);
    connect(b, &QAbstractButton::clicked, this, [this, i] { ShowPage(i); });
    pageButtons_[i] = b;
  }
  // The program ships one skin and has no other to offer: the skin page
  // stays hidden until there is a choice to make.
  pageButtons_[3]->hide();

  auto* ok = skin::MakeButton(this, "BitmapStateButton6", "btn_text", QRect(184, 240, 68, 26), tr("确定"));
  auto* cancel = skin::MakeButton(this, "BitmapStateButton7", "btn_text", QRect(260, 240, 68, 26), tr("取消"));
  auto* apply = skin::MakeButton(this, "btnApply", "btn_text", QRect(336, 240, 68, 26), tr("应用"));
  auto* cross = skin::MakeButton(this, "BitmapStateButton9", "btn_cross", QRect(kWidth - 24, 10, 14, 14));
  connect(apply, &QAbstractButton::clicked, this, &TfrmSystemSetWindow::btnApplyClick);
  // A failed save keeps the window open: the choices would otherwise live
  // only in memory and be lost at the next start.
  connect(ok, &QAbstractButton::clicked, this, [this] {
    if (btnApplyClick()) accept();
  });
  connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
  connect(cross, &QAbstractButton::clicked, this, &QDialog::reject);

  ShowPage(0);
}

TBitmapStateButton* TfrmSystemSetWindow::button(const QString& name) const {
  return findChild<TBitmapStateButton*>(name, Qt::FindDirectChildrenOnly);
}

QWidget* TfrmSystemSetWindow::BuildGeneral() {
  auto* page = new QWidget(this);
  // Four groups of a heading and a line of choices, 44 pixels apart.
  skin::MakeLabel(page, tr("启动"), QRect(0, 0, 150, 20));
  cbStart = Make<QCheckBox>(page, "cbStart", tr("开机自动启动Kelvo"), QRect(16, 20, 150, 22));
  // The language beside the start choice: the windows take their texts when
  // made, so a change shows from the next start, as the line below it says.
  // The languages are named in their own language.
  skin::MakeLabel(page, tr("语言"), QRect(170, 0, 116, 20));
  cbLanguage = new QComboBox(page);
  cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
  cbLanguage->addItem(tr("自动"), QString::fromLatin1(kLanguageAuto.data(), kLanguageAuto.size()));
  cbLanguage->addItem(QStringLiteral("中文"), QString::fromLatin1(kLanguageChinese.data(), kLanguageChinese.size()));
  cbLanguage->addItem(QStringLiteral("English"), QString::fromLatin1(kLanguageEnglish.data(), kLanguageEnglish.size()));
  cbLanguage->setToolTip(tr("自动：系统语言为中文时用中文，否则用英文。下次启动时生效。"));
  cbLanguage->setGeometry(186, 20, 100, 22);
  auto* languageNote = skin::MakeLabel(page, tr("重启后生效"), QRect(186, 44, 100, 20));
  languageNote->setObjectName(QStringLiteral("lblLanguageNote"));
  languageNote->setStyleSheet(skin::Sheet(u"color: $note;"));
  skin::MakeLabel(page, tr("最小化设置"), QRect(0, 44, 170, 20));
  rbTask = Make<QRadioButton>(page, "rbTask", tr("任务栏"), QRect(16, 64, 110, 22));
  rbMiniTray = Make<QRadioButton>(page, "rbMiniTray", tr("托盘"), QRect(136, 64, 110, 22));
  skin::MakeLabel(page, tr("关闭设置"), QRect(0, 88, 200, 20));
  rbTray = Make<QRadioButton>(page, "rbTray", tr("托盘"), QRect(16, 108, 110, 22));
  rbCloseExit = Make<QRadioButton>(page, "rbCloseExit", tr("退出"), QRect(136, 108, 110, 22));
  skin::MakeLabel(page, tr("游戏脚本"), QRect(0, 132, 70, 20));
  cbFollowGame = Make<QCheckBox>(page, "cbFollowGame", tr("前台的游戏自动加载它的脚本"), QRect(16, 152, 260, 22));
  // Where the desktop cannot tell which window is in front, the choice is
  // shown off and disabled, with the reason beside its heading.
  const std::string unavailable = platform::ForegroundWatchUnavailable();
  const QString reason = unavailable.empty() ? QString() : ShowText(unavailable);
  followUnavailable_ = skin::MakeLabel(page, reason, QRect(70, 132, 216, 20));
  followUnavailable_->setObjectName(QStringLiteral("lblFollowUnavailable"));
  followUnavailable_->setStyleSheet(skin::Sheet(u"color: $note;"));
  followUnavailable_->setVisible(!reason.isEmpty());
  cbFollowGame->setEnabled(reason.isEmpty());
  cbFollowGame->setToolTip(reason.isEmpty() ? tr("游戏在前台时加载它在游戏库中的脚本，离开时换回原来的脚本") : reason);
  group1_.addButton(rbTask);
  group1_.addButton(rbMiniTray);
  group2_.addButton(rbTray);
  group2_.addButton(rbCloseExit);
  return page;
}

QWidget* TfrmSystemSetWindow::BuildHotkeys() {
  auto* page = new QWidget(this);
  skin::MakeLabel(page, tr("全局热键"), QRect(0, 0, 280, 20));
  skin::MakeLabel(page, tr("你可以通过点击选择要更改的热键"), QRect(0, 22, 290, 20));
  auto* note = skin::MakeLabel(page, QString(), QRect(0, 152, 286, 28));
  note->setObjectName(QStringLiteral("lblHotkeyNote"));
  note->setWordWrap(true);
  note->setStyleSheet(skin::Sheet(u"color: $note; font-size: 8pt;"));
  StringGrid1 = new THotKeyGrid(note, page);
  StringGrid1->setColumnWidth(0, 110);
  StringGrid1->setGeometry(0, 46, 286, 104);
  connect(StringGrid1, &THotKeyGrid::recordingChanged, this, [this](bool recording) {
    if (hotKeys != nullptr) hotKeys->SetSuspended(recording);
  });
  return page;
}

QWidget* TfrmSystemSetWindow::BuildUpdate() {
  auto* page = new QWidget(this);
  skin::MakeLabel(page, tr("自动更新"), QRect(0, 0, 200, 20), 14);
  // Two lines, broken after the comma rather than in the middle of a phrase.
  skin::MakeLabel(page, tr("自动更新程序能够找到可用更新并通知你，\n请选择自动更新Kelvo方式："), QRect(0, 21, 286, 32));
  // One choice a line: two side by side would not fit the page.
  RadioButton1 = Make<QRadioButton>(page, "RadioButton1", tr("有更新时自动安装"), QRect(8, 55, 270, 18));
  RadioButton3 = Make<QRadioButton>(page, "RadioButton3", tr("自动下载，更新时询问"), QRect(8, 73, 270, 18));
  RadioButton5 = Make<QRadioButton>(page, "RadioButton5", tr("不自动下载更新，有更新时提示"), QRect(8, 91, 270, 18));
  RadioButton6 = Make<QRadioButton>(page, "RadioButton6", tr("关闭自动更新"), QRect(8, 109, 270, 18));
  for (QRadioButton* b : {RadioButton1, RadioButton3, RadioButton5, RadioButton6}) group3_.addButton(b);
  // There is no updater yet: the choice above is kept for when there is
  // one, and the manual check, which could not check anything, is hidden.
  skin::MakeLabel(page, tr("手动更新"), QRect(0, 132, 200, 20), 14)->hide();
  skin::MakeLabel(page, tr("你可以立即检查更新，升级到最新版本"), QRect(0, 155, 210, 24))->hide();
  skin::MakeTextButton(page, "BitmapStateButton2", tr("检查更新"), QRect(216, 155, 68, 24))->hide();
  return page;
}

QWidget* TfrmSystemSetWindow::BuildSkin() {
  auto* page = new QWidget(this);
  skin::MakeLabel(page, tr("更换皮肤"), QRect(0, 0, 200, 20), 14);
  auto* list = new QListWidget(page);
  list->setObjectName(QStringLiteral("ListBox1"));
  skin::ApplyStyle(list, QStringLiteral("listbox"));
  list->setGeometry(0, 26, 286, 154);
  return page;
}

void TfrmSystemSetWindow::ShowPage(int index) {
  // HideAllPages, then the chosen page and its button.
  for (int i = 0; i < 4; ++i) {
    pages_[i]->setVisible(false);
    pageButtons_[i]->setChecked(false);
  }
  pages_[index]->setVisible(true);
  pageButtons_[index]->setChecked(true);
  update();
}

void TfrmSystemSetWindow::showEvent(QShowEvent* event) {
  LoadControls();
  skin::TSkinDialog::showEvent(event);
}

void TfrmSystemSetWindow::LoadControls() {
  const settings::TWindowSettings c = settings::Config();
  // Whether the program really starts with the system, whatever the file
  // says: the entry may have been removed (or made) outside the program.
  cbStart->setChecked(platform::ReadAutoRun(kStartEntryName).has_value());
  cbFollowGame->setChecked(c.followForeground && cbFollowGame->isEnabled());
  const int languageIndex = cbLanguage->findData(QString::fromStdString(c.language));
  cbLanguage->setCurrentIndex(languageIndex < 0 ? 0 : languageIndex);
  // Each stored value shows as one choice of its group.
  SetChecked(group2_, c.close ? rbTray : rbCloseExit, true);
  SetChecked(group1_, c.min ? rbTask : rbMiniTray, true);
  SetChecked(group3_, RadioButton1, c.update == 1);
  SetChecked(group3_, RadioButton3, c.update == 3);
  SetChecked(group3_, RadioButton5, c.update == 2);
  SetChecked(group3_, RadioButton6, c.update == 0);
  StringGrid1->Show(c.hotKeys, hotKeys);
}

bool TfrmSystemSetWindow::btnApplyClick() {
  // A change that cannot be saved changes nothing: the settings in memory,
  // the settings file and the start entry stay as they were.
  const auto restore = settings::RememberSettings(programFolder_);
  const bool start = cbStart->isChecked();
  settings::SetStartClose(start, rbTray->isChecked(), rbTask->isChecked());
  if (RadioButton1->isChecked()) {
    settings::SetUpdate(1);
  } else if (RadioButton3->isChecked()) {
    settings::SetUpdate(3);
  } else if (RadioButton5->isChecked()) {
    settings::SetUpdate(2);
  } else if (RadioButton6->isChecked()) {
    settings::SetUpdate(0);
  }
  if (cbFollowGame->isEnabled()) settings::SetFollowForeground(cbFollowGame->isChecked());
  settings::SetLanguage(cbLanguage->currentData().toString().toStdString());
  for (const THotKeyAction action : kHotKeyActions) {
    settings::SetHotKey(action, StringGrid1->keys()[static_cast<std::size_t>(action)]);
  }
  // The error boxes belong to the main window, so they stay when this closes.
  QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : this;
  // The file first: the start entry changes only once the choice is kept.
  if (!settings::SaveConfigReporting(programFolder_, owner)) {
    restore();
    return false;
  }
  if (start != platform::ReadAutoRun(kStartEntryName).has_value() &&
      !platform::SetAutoRun(kStartEntryName, programPath_, "", start)) {
    ReportStartEntryFailure(owner);
    restore();
    return false;
  }
  // Saved: the hot keys change now, and their list says how each one fared.
  if (hotKeys != nullptr) hotKeys->Apply(settings::Config().hotKeys);
  StringGrid1->Show(settings::Config().hotKeys, hotKeys);
  return true;
}

void TfrmSystemSetWindow::ReportStartEntryFailure(QWidget* owner) {
  // The entry refused the change: the caller puts the file back as it was
  // (it was just written, so it can be again).
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kelvo"), tr("开机自动启动没有更改，设置保持原样。"),
                              QMessageBox::Ok, owner);
  box->setObjectName(QStringLiteral("startEntryFailedBox"));
  box->setInformativeText(ShowFailureDetail(platform::UnableToWrite(platform::AutoRunLocation(kStartEntryName))));
  box->setWindowModality(Qt::ApplicationModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  skin::CentreOn(*box, *owner);
}

}  // namespace kelvo
