#pragma once
// The function window "功能库": six tabs over one page area that shows the
// script library page, the 360 page and the games page (widgets made at
// start and lent to it), the information and player pages, and a tab that
// opens the modal mapping page without changing the page shown. Its close
// button only hides it; the page shown survives hiding.

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "skin/skin_window.h"

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}
class TfrmVirtualInput;
class TfrmInfoPage;
class TfrmPlayerPage;

class TfrmInfo final : public skin::TSkinWindow {
  Q_OBJECT

 public:
  struct TPages {
    TfrmVirtualInput* library = nullptr;  // the script tab
    QWidget* page360 = nullptr;           // the 360 tab
    QWidget* games = nullptr;             // the games tab
  };
  // The pages become children of the page area; their owners must destroy
  // them before this window goes. The window itself belongs to `mainWindow`
  // (its owner destroys it first, or the main window does).
  TfrmInfo(std::filesystem::path programFolder, TPages pages, QWidget* mainWindow);

  // Opens the mapping page (the keyboard and mouse tab).
  std::function<void()> openMappingPage;

  // btnFunction: shows the window with the page it had.
  void ShowFromMain();
  // btn360: shows the window on the 360 page.
  void Show360();

  enum TTab { tabInfo, tabVirtual, tabScript, tabVirtual360, tabMyGame, tabPlayer, tabCount };
  skin::TBitmapStateButton* tab(TTab which) const { return tabs_[static_cast<std::size_t>(which)]; }
  // The host shown in the page area.
  QWidget* currentPage() const;
  // The two web pages, made with the window; their browser starts when they
  // are first shown.
  TfrmInfoPage* infoPage() const { return infoPage_; }
  TfrmPlayerPage* playerPage() const { return playerPage_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PressTab(TTab which);
  void ShowTab(TTab which);

  QWidget* mainWindow_;
  TPages pages_;
  std::array<skin::TBitmapStateButton*, tabCount> tabs_{};
  // Layout2, Layout3, Layout4, Layout5 and Layout7 of the page area, by tab
  // (null for the mapping tab, which shows no page).
  std::array<QWidget*, tabCount> hosts_{};
  TfrmInfoPage* infoPage_ = nullptr;      // a child of Layout2
  TfrmPlayerPage* playerPage_ = nullptr;  // a child of Layout7
};

}  // namespace kelvo
