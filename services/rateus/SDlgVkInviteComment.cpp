#include "services/rateus/SDlgVkInviteComment.h"

#include "foundation/kitutil/text_fitting.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "services/client/service_version.h"
#include "services/rateus/invite_comment_geometry.h"

namespace SOUI {
namespace {

constexpr int kStarsId = IDOK;
constexpr int kCloseId = IDCLOSE;
constexpr wchar_t kNameText[] = L"txt_tip1";

SDlgVkInviteComment* g_instance = nullptr;
bool g_closed = false;

}  // namespace

SDlgVkInviteComment* GetInviteCommentDlg() {
  if (g_closed) {
    g_instance = nullptr;
    return nullptr;
  }
  if (!g_instance) g_instance = new SDlgVkInviteComment;
  return g_instance;
}

bool InviteCommentClosed() { return g_closed; }

SDlgVkInviteComment::SDlgVkInviteComment() : SDlgBaseWnd(UIRES.LAYOUTGLOBAL.XML_DLG_VK_INVITE_COMMENT) {}

void SDlgVkInviteComment::SetTexts(const std::wstring& first, const std::wstring& second) {
  firstText_ = first;
  secondText_ = second;
}

void SDlgVkInviteComment::FollowWindow(HWND target) {
  if (!target) {
    StopFollowing();
    return;
  }
  if (target_ || !IsWindow(target)) return;
  // After the target's own procedure, so that its new place is already taken.
  const auto follow = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_WINDOWPOSCHANGED) PositionNear(hwnd);
    // A target that goes leaves nothing hooked under a handle the system may give out again.
    else if (msg == WM_DESTROY) StopFollowing();
    return 1;
  };
  if (targetSubclass_.Hook(target, {}, follow) == 0) target_ = target;
}

void SDlgVkInviteComment::FollowWindow(SNativeWnd* target) { FollowWindow(target ? target->m_hWnd : nullptr); }

void SDlgVkInviteComment::StopFollowing() {
  targetSubclass_.Unhook();
  target_ = nullptr;
}

void SDlgVkInviteComment::PositionNear(HWND target) {
  if (!m_hWnd || !IsWindow(target)) return;
  CRect targetRect;
  // A window of ours tells its new place as it moves; the X server may not have applied it yet.
  if (const SNativeWnd* own = SNativeWnd::FromHwnd(target)) targetRect = own->GetWindowRect();
  else if (!::GetWindowRect(target, &targetRect)) return;
  const CRect place = InviteCommentPlace(GetWindowRect(), targetRect);
  SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SDlgVkInviteComment::Close() {
  g_closed = true;
  StopFollowing();
  DestroyWindow();
}

void SDlgVkInviteComment::OnInitDialog() {
  SetWindowText(kProductName);
  if (SWindow* name = FindChildByName(kNameText)) {
    const CRect rc = GetWindowRect();
    const CRect widened = WidenedForName(rc, TextWidthInWindow(name, secondText_));
    if (widened != rc) MoveWindow(widened, TRUE);
    name->SetWindowText(secondText_);
  }
  SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL SDlgVkInviteComment::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBaseWnd::_HandleEvent(evt);
  if (evt->idFrom == kStarsId) return TRUE;
  if (evt->idFrom == kCloseId) {
    Close();
    return TRUE;
  }
  return SDlgBaseWnd::_HandleEvent(evt);
}

BOOL SDlgVkInviteComment::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                               DWORD msgMapId) {
  if (msg == WM_INITDIALOG) OnInitDialog();
  else if (msg == WM_DESTROY) StopFollowing();
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgVkInviteComment::OnFinalMessage(HWND) {
  // A window destroyed without Close (the program ending) must not leave the next caller a freed
  // object.
  if (g_instance == this) g_instance = nullptr;
  delete this;
}

}  // namespace SOUI
