#pragma once
// The drawing tool bar: a narrow topmost bar with the shape buttons, undo, clear, the click-through
// switch, the pen size and the pen colour of the drawing window it owns. The program has one, made
// on first use by GetPaintToolDlg (the drawing window's native window with it, the bar's own by
// Create). Hiding the two windows deletes the board's snapshots but keeps its picture; closing the
// bar destroys both windows and deletes the drawing window. The colour and size popups go when
// either window is hidden, by whatever hides it (a recording's end, the mode's toggle), as they
// belong to the bar.
//
// Threading: user-interface thread only.
#include <memory>

#include "ui/hover/SDlgHoverBase.h"
#include "ui/paint/SDlgPaint.h"
#include "uikit/host/SDlgBaseWnd.h"

namespace SOUI {

class SDlgPaintTool : public SDlgBaseWnd {
 public:
  SDlgPaintTool();
  ~SDlgPaintTool() override;

  // Makes the bar's native window owned by the drawing window, initialised, hidden, above the
  // bottom of the first monitor and topmost.
  HWND Create();
  void ShowBoard(bool show);
  void ShowBoardEx(bool show, bool clear);
  void HideBoard();
  void MoveBoard(int left, int top, int right, int bottom);
  bool IsBoardShown() const;
  void SetSizeIndex(int index);
  int GetSizeIndex() const { return sizeIndex_; }
  // Brings the buttons in line with the board: the checked shape, the size button's skin, the
  // colour swatch and the click-through switch.
  void UpdateState();
  // Destroys both windows and deletes the drawing window.
  void CloseTool();
  // Ends the colour or size popup when one is open, and takes it off the screen at once.
  void EndPopup();
  // The colour or size popup while it is open; null otherwise.
  const SDlgHoverBase* OpenPopup() const { return popup_; }

  SDlgPaint* GetPaintWnd() const { return paint_.get(); }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  void SetClickThrough();
  void ChooseShape(int penType);
  void RunPopup(SDlgHoverBase& popup);

  std::unique_ptr<SDlgPaint> paint_;
  int sizeIndex_ = 0;
  int initialised_ = 0;
  SWindow* colorSel_ = nullptr;
  SWindow* setSize_ = nullptr;
  SWindow* transparent_ = nullptr;
  SWindow* shapes_[6] = {};
  SDlgHoverBase* popup_ = nullptr;  // the popup open from the bar, while its loop runs
};

}  // namespace SOUI

// The tool bar, made on first use.
SOUI::SDlgPaintTool* GetPaintToolDlg();
// The tool bar when it has been made; null otherwise (nothing is made).
SOUI::SDlgPaintTool* FindPaintToolDlg();
// Closes the tool bar when it has windows, and deletes it.
void DeletePaintToolDlg();
