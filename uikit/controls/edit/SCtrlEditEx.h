#pragma once
// "edit2": the stock edit with an edit state. The control is editing while it has the focus (or
// while SetEditState says so); entering and leaving the state raises SEvtEditStateChanged and
// sets or clears the check state, so skins and styles can draw the editing look. While editing, a
// left click anywhere outside the control in its message loop, or the key of "accel", ends
// editing by taking the focus away. "align" sets the text alignment, "colorTextDisable" the
// disabled text colour, and a disabled control draws its cue text fainter. Out of the edit state a
// one-line control reads as a label: its text from the start, ended with "…" when it does not fit;
// in the state it is a white text box with a blue frame.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/controls/edit/SEdit.h"
#include "platform/kit/host/IMessageFilter.h"
#include "platform/kit/host/SAccelerator.h"

namespace SOUI {

// Raised when editing begins (editing true) and when it ends (false).
SEVT_CLASS(SEvtEditStateChanged, 10000011, L"on_richedit_edit_end")
 public:
  bool editing = false;
SEVT_CLASS_END

class SHostWnd;

class SCtrlEditEx : public SEdit, public IAcceleratorTarget, public IMessageFilter {
  SOUI_CLASS_NAME_EX(SCtrlEditEx, SEdit, L"edit2", Window)
 public:
  SCtrlEditEx();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  // The edit state without a change of focus.
  void SetEditState(bool editing);
  bool IsEditing() const { return editing_; }
  // The "accel" attribute: the key that ends editing.
  HRESULT SetAccel(const std::wstring& text);
  const CAccelerator& GetAccel() const { return accel_; }

  // Ends editing on a left click outside the control; never consumes the message.
  BOOL PreTranslateMessage(MSG* msg) override;
  bool OnAcceleratorPressed(const CAccelerator& accel) override;

 protected:
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnPaint(IRenderTarget* rt) override;
  void OnDrawBackground(IRenderTarget* rt) override;
  void OnDrawContent(IRenderTarget* rt) override;
  void OnDestroy() override;

 private:
  SHostWnd* Host() const;
  void InstallFilter(bool install);
  void RegisterAccel(bool registered);
  // Takes the focus away; a control editing without the focus leaves the state directly.
  void EndEditing();

  bool editing_ = false;
  CAccelerator accel_;
};

inline constexpr COLORREF kEditingFaceColor = RGBA(0xFF, 0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kEditingFrameColor = RGBA(0x2E, 0x8B, 0xFF, 0xFF);

class SObjectFactoryMgr;
// Makes "edit2" available to layouts.
void RegisterCtrlEditEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
