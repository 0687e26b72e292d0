#pragma once
// "part": a caption strip (drag mode as "captionex") whose children come from another layout
// resource named by "src" ("TYPE:NAME", or a name alone for a "LAYOUT"), the children of that
// layout's "include" element. The part hands its window messages to a handler object of the
// window that owns it: WM_INITDIALOG, WM_COMMAND, WM_TIMER, WM_COPYDATA and every message from
// WM_USER upwards. A message the handler does not mark handled goes on to the caption and the
// kit window, so commands, timers and user messages still reach the kit's own handling.
//
// Threading: user-interface thread only.
#include <vector>

#include "uikit/controls/caption/ISCtrlPartHandler.h"
#include "uikit/controls/caption/SCaptionEx.h"

namespace SOUI {

class SCtrlPart : public SCaptionEx {
  SOUI_CLASS_NAME_EX(SCtrlPart, SCaptionEx, L"part", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Stores the handler (not owned) and sends the part WM_INITDIALOG, so the handler's
  // OnInitDialog has run when this returns. Null detaches the handler.
  void SetHandler(ISCtrlPartHandler* handler);
  ISCtrlPartHandler* GetHandler() const { return handler_; }

  // Replaces the children an earlier "src" made with those of the named layout (none when it is
  // missing). 0 for an empty value, which changes nothing; otherwise E_NOTIMPL, so that the
  // attribute also goes on to the base classes.
  HRESULT LoadSrc(const SStringW& value);
  const SStringW& GetSrc() const { return src_; }

 private:
  // The handler's part of a routed message; the result when the handler gives one.
  LRESULT RouteToHandler(UINT msg, WPARAM wParam, LPARAM lParam);
  void DestroySrcChildren();

  SStringW src_;
  ISCtrlPartHandler* handler_ = nullptr;
  // Children made from "src" (compared, never dereferenced: one may have gone already).
  std::vector<const SWindow*> srcChildren_;
};

class SObjectFactoryMgr;
// Makes "captionex" and "part" available to layouts.
void RegisterCaptionExAndPart(SObjectFactoryMgr* mgr);

}  // namespace SOUI
