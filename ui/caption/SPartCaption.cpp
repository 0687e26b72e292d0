#include "ui/caption/SPartCaption.h"

#include "app/startup/CSplashPipe.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/win32/process/show_commands.h"
#include "platform/win32/process/window_functions.h"
#include "services/client/IServiceClient.h"
#include "services/client/open_web_page.h"
#include "services/update/update_check.h"
#include "services/webdlg/SDlgWke.h"
#include "ui/caption/caption_menu.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/registry/CMgrDlgRecall.h"

using namespace SOUI;

namespace {

constexpr wchar_t kTitle[] = L"Velmaris(联运版)";
constexpr int kSplashDone = 100;
constexpr UINT kMenuTutorial = 1;
constexpr UINT kMenuFeedback = 3;
constexpr UINT kMenuCheckUpdate = 4;
constexpr UINT kMenuAbout = 6;

}  // namespace

SPartCaption::SPartCaption(SHostWnd* owner, SCtrlPart* part, std::wstring menu)
    : ISCtrlPartHandler(owner, part), owner_(owner), menu_(std::move(menu)) {}

void SPartCaption::OnInitDialog() {
  CMgrDlgRecall::Instance()->AddWnd(owner_->m_hWnd);
  btnMenu_ = FindChildByName(L"btn_menu");
  textTitle_ = FindChildByName(L"text_title");
  if (btnMenu_) btnMenu_->GetEventSet()->subscribeEvent(EventCmd::EventID, [this](EventArgs*) {
    ShowMenu();
    return true;
  });
  if (textTitle_) textTitle_->SetWindowText(kTitle);
  owner_->SetWindowText(kTitle);
  // Nothing more to load here: the splash goes before the main window shows.
  GetSplashPipe()->SendSplashProgress(kSplashDone);
  GetSplashPipe()->FinishSplash();
  owner_->ShowWindow(SW_SHOWNORMAL);
  CheckForUpdate(0);
}

SPartCaption::~SPartCaption() { *alive_ = false; }

void SPartCaption::CheckForUpdate(int tellWhenCurrent) {
  const HWND main = owner_->m_hWnd;
  // The record arrives later: the caption may be gone by then.
  CheckUpdateWhenFetched(GetDesktopWindow(), GetServiceClient()->GetWebAppUrl(), tellWhenCurrent,
                         [this, alive = alive_, main](bool started) {
                           if (!started || !*alive || !IsWindow(main)) return;
                           quit_ = 1;
                           PostMessageW(main, WM_CLOSE, 0, 0);
                         });
}

void SPartCaption::ShowAbout() {
  SDlgWke about;
  about.SetKind(kWkeDlgKindAbout);
  about.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd());
}

void SPartCaption::ShowMenu() {
  if (!btnMenu_) return;
  CRect button = btnMenu_->GetWindowRect();
  owner_->ClientToScreen(&button);
  const POINT at = CaptionMenuOrigin(button, btnMenu_->GetScale());
  SMenuEx menu;
  if (!menu.LoadMenu(menu_)) return;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, owner_->m_hWnd, part_->GetScale());
}

void SPartCaption::OnCommand(UINT code, UINT id, LPARAM) {
  if (!OnMenuCommand(code, id)) part_->SetMsgHandled(FALSE);
}

bool SPartCaption::OnMenuCommand(UINT code, UINT id) {
  if (code != 0) return false;
  switch (id) {
    case kMenuTutorial: OpenWebPage(nullptr, GetServiceClient()->GetTutorialUrl()); return true;
    case kMenuFeedback: OpenWebPage(owner_->m_hWnd, GetServiceClient()->GetFeedbackUrl()); return true;
    case kMenuCheckUpdate: CheckForUpdate(1); return true;
    case kMenuAbout: ShowAbout(); return true;
    default: return false;
  }
}

LRESULT SPartCaption::OnMessage(UINT, WPARAM, LPARAM) {
  part_->SetMsgHandled(FALSE);
  return 0;
}

void SPartCaption::OnCopyData(WPARAM, LPARAM) { part_->SetMsgHandled(FALSE); }
