#pragma once
// "mclistviewex": the program's multi-column list. It is the kit's "mclistview" (header coupling,
// recycled row panels, item locators, scrolling, sorting through the adapter) whose selection
// lives in its adapter (IMcAdapterEx): the list keeps only a current row, which the keyboard
// moves and EventLVSelChanging / EventLVSelChanged report, and a row's panel shows as checked
// when the adapter says the row is selected. Additions: "dividerSkin" drawn in the "dividerSize"
// gap below every row, "hscrollshow" / "vscrollshow" to switch a scroll bar off, "wantTab" to
// take every key (offered to the current row's panel first), and the rubber-band and row-drag
// settings ("canSwapItem", "colorSwapLine", "colorDropBk", "dropBkAlpha", "droplineheight").
//
// The pointer selects through the adapter: a plain press on a row or on empty space starts a
// rubber band that selects the run of rows it spans (scrolling by a row every 10 ms while the
// pointer is above or below the rows); Shift+press extends from the last row pressed, Ctrl+press
// toggles a row. With "canSwapItem", a press on a selected row held more than 100 ms and moved
// drags the selected rows, and the release drops them before or after the row under the pointer
// (an insertion line shows where). Presses outside the rows clear the selection.
//
// Threading: user-interface thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/kit/controls/listview/SMCListView.h"
#include "uikit/adapter/IMcAdapterEx.h"
#include "uikit/controls/mclistviewex/SPointerMarkLayer.h"

class QMouseEvent;
class QObject;
class QWidget;
class QWindow;

namespace SOUI {

class SMCListViewEx : public SMCListView {
  SOUI_CLASS_NAME_EX(SMCListViewEx, SMCListView, L"mclistviewex", Window)
 public:
  SMCListViewEx();
  ~SMCListViewEx() override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  // Makes a row current (-1 none) and the adapter's only selection. With `notify` a handler of
  // EventLVSelChanging may cancel, which brings back the old row as the only selection; setting
  // the current row again raises Changing but not Changed.
  void SetSel(int row, BOOL notify = FALSE) override;
  // The adapter invalidates its rows for every selection change: the panels stay with their
  // rows (a press or the focus inside a row survives) and only their fill and state are renewed.
  void OnDataSetInvalidated() override { OnDataSetChanged(); }
  // The attached adapter when it keeps a selection; null otherwise.
  IMcAdapterEx* GetAdapterEx() const { return dynamic_cast<IMcAdapterEx*>(GetAdapter()); }

  bool IsWantTab() const { return wantTab_; }
  bool CanSwapItem() const { return canSwapItem_; }
  COLORREF GetSwapLineColor() const { return crSwapLine_; }
  COLORREF GetDropBkColor() const { return crDropBk_; }
  // "colorDropBk" with its alpha scaled by "dropBkAlpha" / 256 (255 keeps the colour's own).
  COLORREF GetDropFillColor() const;
  int GetDropLineHeight() const { return dropLineHeight_; }

  bool IsBanding() const { return pointer_.band; }
  bool IsDraggingRows() const { return pointer_.dragging; }
  // The rubber band's rectangle in the list's coordinates (empty without a band).
  CRect GetBandRect() const;

 protected:
  DWORD GetRowState(int row) const override;
  UINT OnGetDlgCode() override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnDrawContent(IRenderTarget* rt) override;
  void OnSize(UINT type, CSize size) override;
  void OnTimer(UINT_PTR id) override;
  void OnItemPressed(SItemPanel* panel) override;
  // Milliseconds on a monotonic clock; only differences count.
  virtual int64_t NowMs() const;

 private:
  friend class SMCListViewExPointerFilter;
  struct PointerState {
    bool pressedHere = false;  // the left button went down on the list and is still down
    bool band = false;
    CPoint bandStart;  // its y follows the rows as they scroll
    CPoint bandEnd;
    bool scrollUp = false;
    bool scrollDown = false;
    bool timerRunning = false;
    int64_t pressMs = 0;  // 0: no press that may start a row drag
    bool dragging = false;
    bool insertBefore = false;
    int dropRow = -1;
  };

  // A press on the rows or the empty space below them, before the window under the pointer has
  // it; true keeps it from that window.
  bool OnPointerPress(QMouseEvent* e, QWidget* target);
  // A move or release in the list's top-level window after a left press on the list; true keeps
  // it from the windows of the top-level window.
  bool OnPointerTrack(QMouseEvent* e, QWindow* window);
  // The pointer's position in the list's coordinates.
  CPoint PointerPoint(QMouseEvent* e) const;
  bool OnLeftPress(CPoint pt, bool shift, bool ctrl);
  bool OnLeftMove(CPoint pt);
  void OnLeftRelease(bool shift, bool ctrl);
  void StartBand(CPoint pt);
  // Ends a rubber band and a row drag (no drop), as a release or a lost focus does.
  void EndBand();
  // Scrolls a row up or down for the band and keeps its selection on what the pointer covers.
  void ScrollBandLine(int direction);
  // The visible row at a point of the list area, -1 on empty space.
  int HitRow(CPoint pt) const;
  // Visible panels follow the adapter's selection (gestures do not rebuild the rows).
  void RefreshRowStates();
  int LineHeight() const;
  // The band or the insertion line, on the mark layer over the rows.
  void DrawPointerMarks(IRenderTarget* rt);
  // Repaints the band or the insertion line.
  void UpdateMarks();
  void DrawBand(IRenderTarget* rt);
  void DrawDropLine(IRenderTarget* rt);

  // The row the keyboard reaches from the current one, -1 when the key moves nothing.
  int KeyTarget(UINT vk);
  // The kit list's rule for the keyboard: a row at or above the first visible one goes to the
  // top, a row at or past the last visible one ends at the bottom; rows between stay.
  void EnsureVisibleByKey(int row);
  int FirstVisibleRow() const;
  int LastVisibleRow() const;
  void DrawDividers(IRenderTarget* rt);

  std::wstring dividerSkin_;
  bool wantTab_ = false;
  bool canSwapItem_ = true;
  COLORREF crSwapLine_ = RGBA(0, 0, 0, 0xFF);
  COLORREF crDropBk_ = RGBA(0, 0, 0xFF, 0);
  int dropBkAlpha_ = 88;
  int dropLineHeight_ = 1;
  PointerState pointer_;
  std::unique_ptr<QObject> pointerFilter_;
  SPointerMarkLayer* marks_ = nullptr;
};

inline constexpr UINT_PTR kBandScrollTimer = 110;
inline constexpr UINT kBandScrollMs = 10;
inline constexpr int64_t kRowDragDelayMs = 100;

class SObjectFactoryMgr;
// Makes "mclistviewex" available to layouts.
void RegisterMCListViewEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
