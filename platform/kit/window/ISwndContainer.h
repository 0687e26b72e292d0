#pragma once
// What a window tree needs of the host window that holds it: its handle, the end of the event
// chain, the message filters, the keyboard's accelerators and dialog keys, tooltips, the
// scheduling of a layout pass and the skins of its own layout.
//
// Threading: user-interface thread.
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/core/kit_types.h"

class QWidget;

namespace SOUI {

class SSkinPool;
class SWindow;

class ISwndContainer {
 public:
  virtual ~ISwndContainer() = default;
  virtual HWND GetHostHwnd() const = 0;
  virtual QWidget* GetHostWidget() const = 0;
  // An event nobody in the tree handled.
  virtual BOOL OnFireEvent(EventArgs& evt) = 0;
  // Runs the message filters on a mouse or key message (host-client coordinates); TRUE when one
  // consumed it.
  virtual BOOL PreTranslateMessage(MSG* msg) = 0;
  // A key press before the focused window sees it (accelerators, Enter and Escape); TRUE when
  // taken.
  virtual BOOL OnKeyAccelerator(SWindow* focus, UINT vk, UINT modifiers) = 0;
  // The mouse moved over a window (before the filters see the move): the tooltip follows it.
  virtual void OnSwndMouseMove(SWindow* swnd, CPoint pt) = 0;
  virtual void OnSwndDestroying(SWindow* swnd) = 0;
  virtual void ScheduleRelayout() = 0;
  // The skins of the host's own layout, which its windows find before those of every other
  // window: two layouts may each give one of their skins the same name. Null without any.
  virtual SSkinPool* GetOwnSkinPool() const { return nullptr; }
};

}  // namespace SOUI
