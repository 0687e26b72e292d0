#pragma once
// "screenshotEx": picks a rectangular region. It veils its whole client area, shows the
// selection clear with a coloured border ("lineColor", "lineWeight") and eight handles
// ("circleSkin"; a centre picture with "centerSkin"), and lets the left button move the
// selection or drag its edges and corners. While an edge or corner is dragged the selection stays
// inside the current area of `areas` (rectangles the owner fills, such as the monitors) and, when
// set, to a fixed aspect ratio; a moved selection may cross areas and is pushed back inside the
// area under the pointer on release. Every change raises SEvtSelectRectagle. With a backdrop (a
// still picture of what lies under the control) the veil dims the picture and the selection shows
// it as it is, so the control paints no clear pixel and needs no see-through window.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/core/EventArgs.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/window/SWindow.h"
#include "uikit/controls/selectrect/select_rect_geometry.h"

namespace SOUI {

// The selection changed: its left, top, width and height. Its class test answers to the event's
// name, as handlers filter on it.
class SEvtSelectRectagle : public EventArgs {
  SOUI_CLASS_NAME_EX(SEvtSelectRectagle, EventArgs, L"on_screenshot_select_changed", Undef)
 public:
  enum { EventID = 10000001 };
  static LPCWSTR EventName() { return L"on_screenshot_select_changed"; }
  explicit SEvtSelectRectagle(SObject* sender) : EventArgs(sender) {}
  int GetEventID() const override { return EventID; }
  LPCWSTR GetEventName() const override { return EventName(); }

  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

inline constexpr COLORREF kSelVeilColor = 0x96000000;
inline constexpr COLORREF kSelClearColor = 0x01000000;
inline constexpr COLORREF kSelDefaultLineColor = 0xff6098f6;
inline constexpr int kSelDefaultLineWeight = 6;

class SCtrlSelectRectagle : public SWindow {
  SOUI_CLASS_NAME_EX(SCtrlSelectRectagle, SWindow, L"screenshotEx", Window)
 public:
  SCtrlSelectRectagle();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  // Sets the selection from `requested` as a drag of `code` would (0: the current drag's code),
  // repaints when asked and hands the new selection back in `out`.
  void AdjustSelRect(RECT* out, int code, bool redraw, const RECT& requested);
  // Fixes the aspect ratio to that of `ratio` (ignored while one of its sides is not positive).
  void SetKeepRatio(bool keep, const RECT& ratio);
  // A width × height selection, centred in the current area when there are areas. No event.
  void SetSelSize(RECT* out, int width, int height);
  // The picture painted under the veil from the client area's top-left corner; null for none.
  void SetBackdrop(IBitmap* picture);
  CRect GetSelRect() const { return sel_; }
  int FindAreaAt(CPoint pt) const { return selrect::FindAreaAt(areas, pt); }
  // The part of the selection under `pt` (a selrect hit code).
  int HitTest(CPoint pt) const;
  bool IsDragging() const { return dragging_; }
  COLORREF GetLineColor() const { return lineColor_; }
  int GetLineWeightPx() const { return lineWeight_.toPixelSize(GetScale()); }

  // Filled by the owner: the areas a selection is kept in, and the key of the current one.
  selrect::Areas areas;
  int currentAreaKey = 0;

 protected:
  void OnPaint(IRenderTarget* rt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  // The cursor follows the hit code, set by the mouse handlers themselves.
  BOOL OnSetCursor(CPoint) override { return TRUE; }

 private:
  const CRect* CurrentArea() const;
  CSize HandleSize() const;
  void DrawHandle(IRenderTarget* rt, const CRect& box) const;
  void ShowCursorOf(int code);
  void RaiseChanged();

  CRect sel_;
  CAutoRefPtr<IBitmap> backdrop_;
  CPoint last_;
  bool dragging_ = false;
  selrect::Ratio ratio_;
  int hitCode_ = selrect::kHitNone;
  std::wstring centerSkin_;
  std::wstring circleSkin_;
  COLORREF lineColor_ = kSelDefaultLineColor;
  SLayoutSize lineWeight_;
};

class SObjectFactoryMgr;
// Makes "screenshotEx" available to layouts.
void RegisterSelectRectagle(SObjectFactoryMgr* mgr);

}  // namespace SOUI
