#pragma once
// The program's tooltip window: a small topmost host that shows the tip text under the cursor
// (right above its target where there is no room below on its monitor) once the mouse has rested
// in the target for the delay, keeps it for the visible time, and hides it when the mouse leaves
// the target or a button is pressed. A shown tip that passes straight on to the next control moves
// under the cursor there at once, for a visible time of its own. The text shown is also the
// window's icon name, so it can be read from outside the program. Deletes itself when its window
// is gone.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/host/IToolTip.h"
#include "uikit/host/SDlgBaseWnd.h"

namespace SOUI {

inline constexpr const wchar_t* kTooltipTitle = L"template_stooltipcmn";
inline constexpr int kTooltipDelayMs = 300;
inline constexpr int kTooltipVisibleMs = 5000;
inline constexpr int kTooltipCursorOffset = 24;  // the tip's top edge below the cursor
inline constexpr UINT_PTR kTooltipDelayTimer = 1;
inline constexpr UINT_PTR kTooltipVisibleTimer = 2;

class STooltipCmn : public IToolTip, public SDlgBaseWnd {
 public:
  STooltipCmn();

  BOOL PreTranslateMessage(MSG* msg) override;
  void UpdateTip(const TIPID& id, RECT rc, const std::wstring& text, int scale) override;
  void ClearTip() override;
  void RelayEvent(const MSG* msg) override;

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  void OnFinalMessage(HWND) override { delete this; }

 private:
  // Moves the tip (keeping its size) below the point `pt` of the window `hwnd`.
  void PlaceUnderCursor(HWND hwnd, POINT pt);
  // The screen row of the target's top, or of the pointer where that lies higher.
  int RowAboveTarget() const;
  void ShowTip();
  // Shows the tip for its whole visible time from now.
  void ShowForVisibleTime();
  void HideTip();

  int delay_ = kTooltipDelayMs;
  int visibleTime_ = kTooltipVisibleMs;
  std::wstring text_;
  CRect target_;
  TIPID id_;
  SWindow* textWnd_ = nullptr;
  // Where the pointer was when the tip was placed, in screen pixels, and the window it was over.
  CPoint cursor_;
  HWND host_ = nullptr;
  // The tip was handed to another control: the next mouse move places it under the cursor.
  bool followCursor_ = false;
};

}  // namespace SOUI
