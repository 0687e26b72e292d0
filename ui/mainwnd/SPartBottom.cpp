#include "ui/mainwnd/SPartBottom.h"

#include <utility>

#include "foundation/text/text_format.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/lang/STranslator.h"
#include "platform/win32/process/window_functions.h"
#include "services/advertise/copy_data_script.h"
#include "services/client/IServiceClient.h"
#include "services/client/open_web_page.h"
#include "services/client/service_version.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/controls/webkit/SWkeWebkit.h"
#include "uikit/theme/theme_style.h"

using namespace SOUI;

namespace {

constexpr wchar_t kVersionPrefix[] = L"版本号：v";
constexpr wchar_t kTextContext[] = L"text";
constexpr wchar_t kServiceSource[] = L"pc_button";
constexpr int kServicePageFlag = 0;
// The caption menu's update check, as the main window passes commands on to its parts.
constexpr WPARAM kCommandCheckUpdate = 4;
constexpr wchar_t kAdQuery[] = L"{\"theme\":\"%ls\",\"dev\":\"soui\"}";
constexpr wchar_t kAdPath[] = L"Index/Ad/newClientAd?";
// Hidden until its page has loaded; a press on it is the page's, not a drag of the window. The
// page lives in a window of its own: the main window holds native windows (the live preview's).
constexpr wchar_t kAdView[] =
    L"<wkeWebkit name=\"ui_ad\" pos=\"0,0,-0,-0\" visible=\"0\" caption_height=\"0\" own_window=\"1\"/>";

}  // namespace

SPartBottom::SPartBottom(SHostWnd* owner, SCtrlPart* part, std::wstring adModule)
    : ISCtrlPartHandler(owner, part), owner_(owner), advertise_(nullptr, std::move(adModule)) {}

void SPartBottom::OnInitDialog() {
  SetUpAdArea();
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

void SPartBottom::SetUpAdArea() {
  SWindow* area = FindChildByName(L"wnd_ad");
  IServiceClient& client = *GetServiceClient();
  const std::wstring base = client.GetAdPagesUrl();
  if (!area || !advertise_.IsActive() || !client.IsAdEnabled() || base.empty()) return;
  // Made only when a page is to show: the first web view starts the web engine.
  adView_ = dynamic_cast<SWkeWebkit*>(area->CreateChildren(kAdView));
  if (!adView_) return;
  adView_->GetEventSet()->subscribeEvent(EventWkeNotify::EventID, [this](EventArgs* args) {
    const int code = static_cast<EventWkeNotify*>(args)->code;
    if (code == SWkeWebkit::kLoaded) adView_->SetVisible(TRUE, TRUE);
    else if (code == SWkeWebkit::kLoadFailed) adView_->SetVisible(FALSE, TRUE);
    return true;
  });
  advertise_.SetWebView(adView_);
  advertise_.SetOwnerWnd(owner_->m_hWnd);
  advertise_.SetAdvertiseUI(this);
  // Bound before the page loads, so that its first document can already call it.
  advertise_.BindJs();
  adView_->SetAttribute(L"url", client.BuildPageUrl(FormatW(kAdQuery, GetThemeName().c_str()), kAdPath, base));
}

int SPartBottom::OnAdClick(CBLLAdvertiseUI* bridge) {
  bridge->SetUserId(GetServiceClient()->GetUserId());
  return 0;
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

void SPartBottom::OnCopyData(WPARAM, LPARAM lParam) {
  part_->SetMsgHandled(RunCopyDataScript(lParam, kCopyDataAdStatus, adView_) ? TRUE : FALSE);
}
