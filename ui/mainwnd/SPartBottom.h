#pragma once
// The main window's bottom part: links to the maker's web site and to its online customer
// service, the update button (shown only when the service client holds a version record newer
// than the running program) and the program's version text. Addresses come from the service
// client as it holds them; one that is empty or not a web address opens nothing. The update
// button asks the main window for the menu's update check, so both behave alike.
//
// Threading: user-interface thread only.
#include "uikit/controls/caption/ISCtrlPartHandler.h"

namespace SOUI {
class SHostWnd;
}

class SPartBottom : public SOUI::ISCtrlPartHandler {
 public:
  SPartBottom(SOUI::SHostWnd* owner, SOUI::SCtrlPart* part);

  void OnInitDialog() override;
  void OnCommand(UINT code, UINT id, LPARAM lParam) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnCopyData(WPARAM wParam, LPARAM lParam) override;

 private:
  void SubscribeClick(SOUI::SWindow* button, void (SPartBottom::*handler)());
  void OpenWebSite();
  void OpenCustomerService();
  void AskForUpdateCheck();

  SOUI::SHostWnd* owner_;
  SOUI::SWindow* btnWeb_ = nullptr;
  SOUI::SWindow* btnCustomer_ = nullptr;
  SOUI::SWindow* btnUpdate_ = nullptr;
  SOUI::SWindow* version_ = nullptr;
};
