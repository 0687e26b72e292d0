#include "ui/mainwnd/SPartBottom.h"

#include "platform/kit/core/EventArgs.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/lang/STranslator.h"
#include "platform/win32/process/window_functions.h"
#include "services/client/IServiceClient.h"
#include "services/client/open_web_page.h"
#include "services/client/service_version.h"
#include "uikit/controls/caption/SCtrlPart.h"

using namespace SOUI;

namespace {

constexpr wchar_t kVersionPrefix[] = L"版本号：v";
constexpr wchar_t kTextContext[] = L"text";
constexpr wchar_t kServiceSource[] = L"pc_button";
constexpr int kServicePageFlag = 0;
// The caption menu's update check, as the main window passes commands on to its parts.
constexpr WPARAM kCommandCheckUpdate = 4;

}  // namespace

SPartBottom::SPartBottom(SHostWnd* owner, SCtrlPart* part) : ISCtrlPartHandler(owner, part), owner_(owner) {}

void SPartBottom::OnInitDialog() {
  btnWeb_ = FindChildByName(L"btn_web");
  btnCustomer_ = FindChildByName(L"btn_customer");
  btnUpdate_ = FindChildByName(L"btn_update");
  version_ = FindChildByName(L"version");
  SubscribeClick(btnWeb_, &SPartBottom::OpenWebSite);
  SubscribeClick(btnCustomer_, &SPartBottom::OpenCustomerService);
  SubscribeClick(btnUpdate_, &SPartBottom::AskForUpdateCheck);
  if (version_)
    version_->SetWindowText(STranslatorMgr::Instance().tr(kVersionPrefix, kTextContext) + kProgramVersion);
  IServiceClient& client = *GetServiceClient();
  if (btnUpdate_)
    btnUpdate_->SetVisible(IsNewerVersion(client.GetLatestVersion(), client.GetLocalVersion()) ? TRUE : FALSE, TRUE);
}

void SPartBottom::SubscribeClick(SWindow* button, void (SPartBottom::*handler)()) {
  if (!button) return;
  button->GetEventSet()->subscribeEvent(EventCmd::EventID, [this, handler](EventArgs*) {
    (this->*handler)();
    return true;
  });
}

void SPartBottom::OpenWebSite() { OpenWebPage(owner_->m_hWnd, GetServiceClient()->GetWebSiteUrl()); }

void SPartBottom::OpenCustomerService() {
  // No base of our own: the client's configured service page is the customer service.
  GetServiceClient()->OpenServicePage(kProductName, kServiceSource, kServicePageFlag, L"");
}

void SPartBottom::AskForUpdateCheck() { PostMessageW(owner_->m_hWnd, WM_COMMAND, kCommandCheckUpdate, 0); }

void SPartBottom::OnCommand(UINT, UINT, LPARAM) { part_->SetMsgHandled(FALSE); }

LRESULT SPartBottom::OnMessage(UINT, WPARAM, LPARAM) {
  part_->SetMsgHandled(FALSE);
  return 0;
}

void SPartBottom::OnCopyData(WPARAM, LPARAM) { part_->SetMsgHandled(FALSE); }
