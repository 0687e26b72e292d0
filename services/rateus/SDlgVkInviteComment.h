#pragma once
// The rate-us window ("LAYOUTGLOBAL:XML_DLG_VK_INVITE_COMMENT"): a small modeless card asking for
// a five-star rating, tucked into the bottom-right corner of a target window and following it as
// it moves or changes size. A click on the stars is taken and changes nothing; the close button
// closes it for the rest of the run. A name wider than the layout leaves room for widens the
// window to the left when it initialises.
//
// Use: GetInviteCommentDlg (null once the window was closed), SetTexts, create the native window
// with the kit, send WM_INITDIALOG, FollowWindow, show. The object deletes itself with its window.
//
// Threading: user-interface thread only.
#include <string>

#include "foundation/log/CWndSubclass.h"
#include "uikit/host/SDlgBaseWnd.h"

namespace SOUI {

class SDlgVkInviteComment : public SDlgBaseWnd {
 public:
  SDlgVkInviteComment();

  // The second text is the name shown in "txt_tip1" when the window initialises.
  void SetTexts(const std::wstring& first, const std::wstring& second);
  // Follows `target` while no window is followed yet; null stops following.
  void FollowWindow(HWND target);
  void FollowWindow(SNativeWnd* target);
  // Moves this window, keeping its size, into the target's bottom-right corner.
  void PositionNear(HWND target);
  // Closes for the rest of the run: stops following and destroys the window.
  void Close();

  BOOL _HandleEvent(EventArgs* evt) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  void OnFinalMessage(HWND hwnd) override;

 private:
  void OnInitDialog();
  void StopFollowing();

  HWND target_ = nullptr;
  CWndSubclass targetSubclass_;
  std::wstring firstText_;
  std::wstring secondText_;
};

// The one rate-us window, made on the first call; null for the rest of the run once it was closed.
SDlgVkInviteComment* GetInviteCommentDlg();
// Whether the rate-us window was closed in this run.
bool InviteCommentClosed();

}  // namespace SOUI
