#pragma once
// "richedit": a text box, one line or several ("multiLines"), with a caret, a selection,
// keyboard editing (arrows, Home/End, Backspace/Delete, Shift to select, Ctrl+A/C/X/V), mouse
// selection, "readOnly", "maxBuf" and "number" (only digits may be typed, pasted or composed; text
// with any other character is refused whole), and input methods through Qt (the committed text replaces
// the selection; the text being composed is shown underlined at the caret). Each change of the
// text raises EventRENotify (16000) with kEnChange. Positions are character indexes. A line that
// fits the box is placed by the style's "align" (left, center or right), and a text that fits is
// never scrolled.
//
// Threading: user-interface thread only.
#include <memory>

#include "platform/kit/window/SWindow.h"

class QObject;

namespace SOUI {

class SRichEdit : public SWindow {
  SOUI_CLASS_NAME_EX(SRichEdit, SWindow, L"richedit", Window)
 public:
  SRichEdit();
  ~SRichEdit() override;

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void SetWindowText(const std::wstring& text) override;

  // The selection as [start, end) with start <= end; the caret is at one of its ends.
  void GetSel(long* start, long* end) const;
  // Selects [start, end); -1 as end means the end of the text; the caret goes to `end`.
  void SetSel(long start, long end);
  long GetCaret() const { return caret_; }
  // Replaces the selection with `text` (as typed: the read-only state does not stop code).
  void ReplaceSel(const std::wstring& text);
  std::wstring GetSelText() const;
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool IsNumberOnly() const { return numberOnly_; }
  bool IsMultiLine() const;
  // The text being composed by an input method (not part of the text yet).
  const std::wstring& GetPreedit() const { return preedit_; }
  // The character index under a point of the window.
  long IndexFromPoint(CPoint pt) const;
  // The caret's rectangle in host coordinates.
  CRect CaretRect() const;

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  // Laid out anew (wider, narrower, at another scale): scrolled as far as the caret needs, no further.
  void OnSize(UINT type, CSize size) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  UINT OnGetDlgCode() override;
  BOOL OnSetCursor(CPoint pt) override;

  // Where the text lines start (the padded client rectangle, scrolled).
  CPoint TextOrigin() const;
  int LineHeight() const;
  // The change hook: after every change of the text.
  virtual void OnTextChanged();

 private:
  friend class SRichEditInput;
  struct LinePos {
    int line;
    int column;
  };
  LinePos PosOf(long index) const;
  long IndexOf(int line, int column) const;
  std::wstring LineText(int line) const;
  int LineCount() const;
  // From the text origin, with the line placed by the horizontal alignment ("align").
  int XOf(int line, int column) const;
  int LineIndent(int line) const;
  void MoveCaret(long index, bool extend);
  void EnsureCaretVisible();
  void ChangeText(const std::wstring& text, long caret);
  void CommitInput(const std::wstring& text);
  void SetPreedit(const std::wstring& text);
  // Whether the user may put `text` in: not read-only, and digits only in a number box.
  bool AcceptsInput(const std::wstring& text) const;

  long anchor_ = 0;
  long caret_ = 0;
  bool readOnly_ = false;
  bool numberOnly_ = false;
  long maxBuf_ = -1;
  bool selecting_ = false;
  int scrollX_ = 0;
  int scrollY_ = 0;
  std::wstring preedit_;
  std::unique_ptr<QObject> input_;  // gives the widget input-method events
};

inline constexpr COLORREF kSelectionColor = RGBA(0x33, 0x99, 0xFF, 0xFF);

class SObjectFactoryMgr;
void RegisterEditControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
