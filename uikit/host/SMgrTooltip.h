#pragma once
// The tooltip the program's host windows use in place of the kit's: hands every tip to its one
// tooltip window (kept under key 0, the default entry).
//
// Threading: user-interface thread only.
#include <map>

#include "platform/kit/host/IToolTip.h"
#include "platform/win32/core/messages.h"

namespace SOUI {

class STooltipCmn;
class SHostWnd;

class SMgrTooltip : public IToolTip {
 public:
  SMgrTooltip();
  ~SMgrTooltip() override;
  SMgrTooltip(const SMgrTooltip&) = delete;
  SMgrTooltip& operator=(const SMgrTooltip&) = delete;

  BOOL PreTranslateMessage(MSG* msg) override;
  void UpdateTip(const TIPID& id, RECT rc, const std::wstring& text, int scale) override;
  void ClearTip() override;
  void RelayEvent(const MSG* msg) override;

  // The default tooltip window.
  STooltipCmn* GetTipWnd() const;

  // A host's WM_CREATE (after the kit's) and WM_DESTROY (before the kit's) steps: the kit's
  // tooltip is replaced by an SMgrTooltip in the host's message loop, and that one removed again.
  static void ReplaceKitTooltip(SHostWnd& host);
  static void RemoveFrom(SHostWnd& host);

 private:
  std::map<ULONG_PTR, STooltipCmn*> tips_;
};

// Runs those two steps around the message map of the host's kit base (KitBase): the kit's own
// WM_CREATE first, whose result 0 means the window was made; the removal before the kit's
// WM_DESTROY. True when the message was WM_CREATE, already passed to KitBase (its answer in
// `handled`); false for every other message, which the caller then passes on itself.
template <class KitBase, class Host>
bool RunTooltipSteps(Host& host, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                     DWORD msgMapId, BOOL& handled) {
  if (msg == WM_CREATE) {
    handled = host.KitBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    if (result == 0) SMgrTooltip::ReplaceKitTooltip(host);
    return true;
  }
  if (msg == WM_DESTROY) SMgrTooltip::RemoveFrom(host);
  return false;
}

}  // namespace SOUI
