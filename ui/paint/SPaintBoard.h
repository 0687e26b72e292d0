#pragma once
// "paintBoard": the board the user draws on over the screen while recording: rectangles,
// ellipses, lines, arrows, free-hand strokes and typed text, in one pen colour and width at a
// time. What is drawn so far lives in a canvas the size of the control, made at the first paint
// after creation or a resize (starting as white at alpha 1, so that the mouse hits every pixel of
// the otherwise clear board); a shape is drawn over a copy of the canvas while the mouse drags it
// and goes into the canvas at the paint after the release. A free-hand stroke runs from the press
// through every move.
//
// History: each new canvas, and with history enabled each change of it, is written as
// "<folder>/<n>.png" (n counts up for the board's life); undo reloads the snapshot before the last.
// Without a folder nothing is written. Deleting the history removes only the files this board
// wrote, never others in the folder.
//
// Text: a click in text mode starts a text at the point; typed characters up to 255 (Backspace
// excepted, control characters ignored) and the input method's commits are inserted at the caret,
// the preedit is shown there without being kept; the caret blinks on the host's animation frames.
// Keys go to a text only from the click that starts it until it ends (EndText, another pen; the
// next click starts the next one): without one they have no place to go. The input method is on
// for the host only in text mode.
//
// Threading: user-interface thread only.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/render/IRenderTarget.h"
#include "platform/kit/window/SWindow.h"
#include "platform/kit/window/ime_context.h"

namespace SOUI {

class SPaintBoard : public SWindow, public ITimelineHandler {
  SOUI_CLASS_NAME_EX(SPaintBoard, SWindow, L"paintBoard", Window)

 public:
  enum PenType { kPenNone = -1, kPenRectangle = 0, kPenCircle = 1, kPenLine = 2, kPenArrow = 3, kPenFree = 4, kPenText = 5 };
  // Every new canvas pixel: white at alpha 1.
  static constexpr COLORREF kCanvasColor = 0x01FFFFFF;
  static constexpr int kCaretBlinkFrames = 50;

  SPaintBoard();
  ~SPaintBoard() override;

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  void SetPenType(int type);
  int GetPenType() const { return penType_; }
  // Text height follows: 8 × the width.
  void SetPenWidth(int width);
  int GetPenWidth() const { return penWidth_; }
  int GetTextHeight() const { return textHeight_; }
  void SetPenColor(COLORREF color);
  COLORREF GetPenColor() const { return penColor_; }

  void EnableHistory() { historyEnabled_ = true; }
  bool IsHistoryEnabled() const { return historyEnabled_; }
  // Creates the folder when it is missing.
  void SetHistoryFolder(const std::wstring& folder);
  const std::wstring& GetHistoryFolder() const { return historyFolder_; }
  // Writes the canvas as the next snapshot (nothing without a canvas or a folder; a file that
  // cannot be written does not join the history).
  void SaveHistorySnapshot();
  // Deletes the snapshot files this board wrote and empties the history; 0 when the folder is not
  // there (the history is then kept), 1 otherwise.
  BOOL DeleteHistoryFiles();
  const std::vector<std::wstring>& GetHistoryFiles() const { return history_; }
  // Drops the text being typed, or else goes back to the snapshot before the last.
  void Undo();
  // Sets every canvas pixel to kCanvasColor and drops the text (nothing without a canvas).
  void Clear();
  // Draws the pending text into the canvas now (text mode only) and returns it.
  std::wstring CommitText();
  // Ends the text being typed: it goes into the canvas, the caret goes, and keys wait for the next
  // click. False when no text was being typed.
  bool EndText();
  // Repaints the control at once.
  void RedrawNow();
  int MeasureTextWidth(const std::wstring& text);

  // The picture drawn so far (null before the first paint and after a resize).
  const IRenderTarget* GetCanvas() const { return canvas_.get(); }
  const std::wstring& GetPendingText() const { return pendingText_; }
  int GetCaretIndex() const { return caretIndex_; }
  POINT GetCaretPos() const { return POINT{caretX_, textTop_}; }
  bool IsCaretShown() const { return caretShown_; }

  // ITimelineHandler: the caret's blink.
  void OnNextFrame() override;

 protected:
  void OnPaint(IRenderTarget* rt) override;
  void DrawShape(IRenderTarget* rt);
  void DrawTextItem(IRenderTarget* rt);

 private:
  void OnCreated();
  void OnBoardDestroy();
  void OnButtonDown(CPoint pt);
  void TakeInReleasedShape();
  // What the paint after a release does to the canvas: the shape in progress drawn into it (when
  // there is one), a snapshot with history, the free points dropped.
  void DrawIntoCanvas();
  void OnButtonUp(CPoint pt);
  void OnMove(CPoint pt);
  void OnTyped(UINT ch);
  void OnCaretKey(UINT vk);
  void OnImeComposition();
  void OnImeEndComposition();
  // Draws the shape and the caret from then on.
  void ShowChange();
  void MakeCanvas(const CRect& rc);
  void InsertAtCaret(const std::wstring& text);
  IFont* TextFont();
  SHostWnd* Host() const;
  std::wstring NextSnapshotName() const;

  COLORREF penColor_ = 0xFF0000FF;
  int penWidth_ = 2;
  int textHeight_ = 16;
  int penType_ = kPenLine;
  bool resetAfterPaint_ = true;
  bool drawCurrentShape_ = false;
  bool commitToCanvas_ = true;
  CPoint start_;
  CPoint end_;
  std::vector<POINT> freePoints_;
  CAutoRefPtr<IPath> path_;
  std::wstring pendingText_;
  HIMC savedImc_ = nullptr;
  std::wstring imeResult_;
  std::wstring imeComposition_;
  CRect textRect_;
  bool caretShown_ = false;
  bool typing_ = false;  // a click in text mode started a text that has not ended
  int caretX_ = 0;
  int textTop_ = 0;
  int caretIndex_ = 0;
  std::unique_ptr<IRenderTarget> canvas_;
  std::unique_ptr<IRenderTarget> frame_;  // the canvas with the shape in progress
  std::vector<std::wstring> history_;
  std::set<std::wstring> written_;  // every snapshot file of this board still on disk
  int snapshotCounter_ = 0;
  bool historyEnabled_ = false;
  std::wstring historyFolder_;
  SImeInput ime_;
};

class SObjectFactoryMgr;
// Makes "paintBoard" available to layouts.
void RegisterPaintBoard(SObjectFactoryMgr* mgr);

}  // namespace SOUI
