#pragma once
// The main window's caption part: it registers the main window with the window registry, gives
// it its title (by which a second start of the program finds it), shows it, and opens the main
// menu under the menu button: the tutorial and feedback pages (web addresses only), the update
// check and the about page in the web dialog. The minimise, maximise, restore and close buttons belong to the
// main window. It checks for a newer version once shown and from the menu, without waiting for
// the network; once the updater has been started the quit flag tells the main window to leave
// without asking.
//
// Threading: user-interface thread only.
#include <memory>
#include <string>

#include "uikit/controls/caption/ISCtrlPartHandler.h"

namespace SOUI {
class SHostWnd;
}

class SPartCaption : public SOUI::ISCtrlPartHandler {
 public:
  SPartCaption(SOUI::SHostWnd* owner, SOUI::SCtrlPart* part, std::wstring menu);
  ~SPartCaption() override;

  void OnInitDialog() override;
  // The menu's items; every other command passes on.
  void OnCommand(UINT code, UINT id, LPARAM lParam) override;
  // Only menu commands (code 0) of the menu's own ids are acted on; true for those.
  bool OnMenuCommand(UINT code, UINT id);
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnCopyData(WPARAM wParam, LPARAM lParam) override;

  void ShowMenu();
  bool QuitWithoutAsking() const { return quit_ != 0; }

 private:
  // With tellWhenCurrent 1 a box also says that there is nothing newer or that the check failed.
  void CheckForUpdate(int tellWhenCurrent);
  // Modal over the top window of the registry.
  void ShowAbout();

  SOUI::SHostWnd* owner_;
  std::wstring menu_;
  SOUI::SWindow* btnMenu_ = nullptr;
  SOUI::SWindow* textTitle_ = nullptr;
  unsigned char quit_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
