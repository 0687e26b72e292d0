#pragma once
// The main window's bottom part: links to the maker's web site and to its online customer
// service, the advertisement area, the update button (shown only when the service client holds a
// version record newer than the running program) and the program's version text. Addresses come
// from the service client as it holds them; one that is empty or not a web address opens nothing.
// The update button asks the main window for the menu's update check, so both behave alike.
//
// The advertisement area "wnd_ad" gets its web view "ui_ad", driven by the advertisement module
// through the bridge this part owns, only with advertisements enabled, an address for them and the
// module present; the view shows once its page has loaded and hides when a load fails. Otherwise
// (the module missing too) the area stays empty and the program runs on. The module's statuses
// arrive as WM_COPYDATA records of code 20002 and run in the view's page; any other record is
// ignored.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/vendor/adv/adv_module.h"
#include "services/advertise/CBLLAdvertiseUI.h"
#include "services/advertise/IBLLAdvertiseUI.h"
#include "uikit/controls/caption/ISCtrlPartHandler.h"

namespace SOUI {
class SHostWnd;
class SWkeWebkit;
}  // namespace SOUI

class SPartBottom : public SOUI::ISCtrlPartHandler, public IBLLAdvertiseUI {
 public:
  // `adModule`: the advertisement module of the program folder to load (tests name another).
  SPartBottom(SOUI::SHostWnd* owner, SOUI::SCtrlPart* part, std::wstring adModule = kAdvModuleName);

  void OnInitDialog() override;
  void OnCommand(UINT code, UINT id, LPARAM lParam) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnCopyData(WPARAM wParam, LPARAM lParam) override;
  // A trusted page's click: the module learns the user's identifier first.
  int OnAdClick(CBLLAdvertiseUI* bridge) override;

 private:
  void SetUpAdArea();
  void SubscribeClick(SOUI::SWindow* button, void (SPartBottom::*handler)());
  void OpenWebSite();
  void OpenCustomerService();
  void AskForUpdateCheck();

  SOUI::SHostWnd* owner_;
  SOUI::SWindow* btnWeb_ = nullptr;
  SOUI::SWindow* btnCustomer_ = nullptr;
  SOUI::SWindow* btnUpdate_ = nullptr;
  SOUI::SWindow* version_ = nullptr;
  SOUI::SWkeWebkit* adView_ = nullptr;
  CBLLAdvertiseUI advertise_;
};
