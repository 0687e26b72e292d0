#pragma once
// The base of the program's modal dialogs. While a dialog runs it is on the window registry's
// stack (so the program's top-level windows stay disabled and the registry can end it with
// kDlgClosedByRecall), and a translucent mask window lies over its parent, following the parent
// on a timer. Listener windows receive the dialog's command, copy-data, timer and application
// messages before the kit does. The layout's styles of the current theme stay on the kit's style
// stack while the dialog object exists, and the program's own tooltip stands in for the kit's.
//
// A modal dialog waits for an answer: while one of the program's windows that stay on top and
// take clicks shows (a recorded region's frame, the floating bar, the countdown), it opens on top
// of them too, so that none lies across its text or buttons. A dialog that lays itself over the
// monitors to catch the pointer (the region picker) stays below the program's tool windows
// instead (SetOpenAboveToolWindows(false)).
//
// Use: construct on the stack with the layout address, set up, DoModal over
// CMgrDlgRecall::GetTopHwnd (or DoModalTop), act on the result: 1 OK, 2 No or cancel, 8 the close
// button, 100 ended through the registry. Derived dialogs chain unhandled messages to
// ProcessWindowMessage.
//
// Threading: user-interface thread only.
#include <memory>
#include <string>

#include "platform/kit/host/SHostDialog.h"
#include "uikit/host/CMsgListeners.h"
#include "uikit/host/SDpiHandler.h"
#include "uikit/host/SDlgBaseWnd.h"
#include "uikit/registry/IDlgRecall.h"
#include "uikit/theme/CThemeStylePool.h"

namespace SOUI {

inline constexpr UINT_PTR kMaskTimerId = 2022072717;
inline constexpr UINT kMaskTimerPeriodMs = 500;
inline constexpr int kMaskMargin = 7;
inline constexpr const wchar_t* kMaskChild = L"bg_mask";

class SDlgBase : public SHostDialog, public IDlgRecall, public SDpiHandler<SDlgBase> {
 public:
  explicit SDlgBase(const std::wstring& layout);
  ~SDlgBase() override;

  SMessageLoop* GetMsgLoop() override;
  // Loads the layout's styles of the current theme before the kit builds the dialog.
  BOOL InitFromXml(pugi::xml_node node) override;
  INT_PTR DoModal(HWND parent = nullptr) override;
  void EndDialog(INT_PTR code) override;
  virtual INT_PTR DoModalTop();

  void AddMsgListener(SWindow* wnd) { listeners_.Add(wnd); }
  void RemoveMsgListener(SWindow* wnd) { listeners_.Remove(wnd); }
  // The mask's screen rectangle over the masked parent and its corner size ((-1, -1): square).
  void GetMaskRect(CRect& rect, CSize& corner) const;

  int CloseByRecall() override;
  HWND GetHwnd() override { return m_hWnd; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 protected:
  void SetUseMaskFlag(bool use) { useMask_ = use; }
  void SetOpenAboveToolWindows(bool above) { aboveToolWindows_ = above; }
  // The mask while the dialog runs over a parent (null otherwise).
  SDlgBaseWnd* GetMask() const { return mask_.get(); }

 private:
  bool ShowMask(HWND parent);
  void RemoveMask();
  void FollowParent();

  CMsgListeners listeners_;
  CThemeStylePool themeStyles_;
  std::shared_ptr<SDlgBaseWnd> mask_;
  BYTE ownTooltip_ = 1;
  BYTE useMask_ = 1;
  BYTE aboveToolWindows_ = 1;
  HWND maskedParent_ = nullptr;
  int modal_ = 0;
};

}  // namespace SOUI
