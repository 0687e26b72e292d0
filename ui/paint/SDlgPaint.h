#pragma once
// The drawing window: a see-through, topmost window over the recorded area that holds the drawing
// board. Its undrawn pixels are black at alpha 1, so that the whole window takes the mouse and
// only what is drawn can be seen. Click-through (WS_EX_TRANSPARENT) lets the mouse reach the
// windows below while the drawing stays on the screen. A right click offers "退出画板", which
// hides the drawing windows; the window manager's close request hides this window only. A click
// on the board gives it the keyboard: Escape there ends the text being typed, and otherwise does
// what it does on the tool bar (hides the drawing windows).
//
// Use: made by the drawing tool bar, which owns it; CoverScreen makes its native window.
//
// Threading: user-interface thread only.
#include "platform/kit/host/SHostWnd.h"
#include "ui/paint/SPaintBoard.h"

namespace SOUI {

class SDlgPaintTool;

class SDlgPaint : public SHostWnd {
 public:
  static constexpr int kCommandExitBoard = 104;

  explicit SDlgPaint(SDlgPaintTool* tool);

  // Makes the native window over the first monitor, initialised, hidden and topmost.
  void CoverScreen();
  // Clears the picture and deletes the board's snapshots.
  void ClearBoard();
  void SetClickThrough(bool on);
  bool IsClickThrough() const;

  // The board (null when the layout has none).
  SPaintBoard* GetBoard() const { return board_; }
  void SaveHistorySnapshot();
  void DeleteHistoryFiles();
  void SetPenType(int type);
  int GetPenType() const;
  void SetPenWidth(int width);
  int GetPenWidth() const;
  void SetPenColor(COLORREF color);
  COLORREF GetPenColor() const;
  void Clear();
  void Undo();

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 protected:
  BOOL OnDialogKey(UINT vk) override;

 private:
  void OnInitDialog();
  void ShowMenu();

  SDlgPaintTool* tool_;
  SPaintBoard* board_ = nullptr;
};

}  // namespace SOUI
