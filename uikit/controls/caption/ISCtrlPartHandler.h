#pragma once
// What a window that owns a "part" hands the part's messages to. The owning window makes the
// handler with itself as the host and the part it serves, gives it to the part with
// SCtrlPart::SetHandler, and deletes it when it is done (the part never does; before the handler
// goes, SetHandler(nullptr) detaches it if the part may still receive messages).
// A handler that wants a message to stop at it calls GetPart()->SetMsgHandled(TRUE); otherwise
// the message goes on to the part's own caption handling.
//
// Threading: user-interface thread only.
#include "platform/kit/core/kit_string.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SCtrlPart;

class ISCtrlPartHandler {
 public:
  ISCtrlPartHandler(void* host, SCtrlPart* part) : host_(host), part_(part) {}
  ISCtrlPartHandler(const ISCtrlPartHandler&) = delete;
  ISCtrlPartHandler& operator=(const ISCtrlPartHandler&) = delete;

  // WM_INITDIALOG: the part's children exist.
  virtual void OnInitDialog() = 0;
  // WM_COMMAND, split into the notification code and the control id.
  virtual void OnCommand(UINT code, UINT id, LPARAM lParam) = 0;
  // Every message from WM_USER upwards; the result becomes the message's result.
  virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  // WM_COPYDATA; lParam is the COPYDATASTRUCT.
  virtual void OnCopyData(WPARAM wParam, LPARAM lParam) = 0;
  // WM_TIMER; unless overridden the timer goes on to the part.
  virtual void OnTimer(UINT_PTR id);
  virtual ~ISCtrlPartHandler() = default;

  SWindow* FindChildByName(const SStringW& name, int depth = -1);
  SWindow* FindChildByID(int id, int depth = -1);
  // The window object that owns the part.
  void* GetHost() const { return host_; }
  SCtrlPart* GetPart() const { return part_; }
  void InvalidatePart();

 protected:
  void* host_;
  SCtrlPart* part_;
};

}  // namespace SOUI
