#pragma once
// "header": the column titles of a list view. Items come from the "items" child ("item"
// elements: text, "width", "userData", "sortFlag", "align"); a title without "align" is placed by
// the header's own "align", inside the header's "padding" left and right. An item's "width" is a
// layout size: it follows the window's scale until the user drags the item or code sets its width
// in pixels, and a width a new scale changes raises EventHeaderItemChanged, as the end of a drag
// does, so the list under the header places its cells again. A click on an item (with "sortHeader")
// raises EventHeaderClick (18000); dragging an item's right edge resizes it, raising
// EventHeaderItemChanging (18001) while dragging and EventHeaderItemChanged (18002) at the end
// ("fixWidth" forbids it). With "itemSwapEnable", dragging an item onto another swaps the two and
// raises EventHeaderItemSwap (18003). "itemSkin" draws items by state, "sortSkin" the sort arrow
// (up, down).
//
// Threading: user-interface thread only.
#include <optional>
#include <vector>

#include "platform/kit/controls/listview/IMcAdapter.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

struct SHDITEM {
  std::wstring text;
  int width = 50;
  LPARAM lParam = 0;
  SHDSORTFLAG stFlag = ST_NULL;
  std::optional<UINT> align;  // DT_LEFT, DT_CENTER or DT_RIGHT
  // The width the layout gave, which `width` follows at every scale; none for a width in pixels.
  std::optional<SLayoutSize> layoutWidth;
};

class SHeaderCtrl : public SWindow {
  SOUI_CLASS_NAME_EX(SHeaderCtrl, SWindow, L"header", Window)
 public:
  SHeaderCtrl();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  int InsertItem(int index, const std::wstring& text, int width, SHDSORTFLAG stFlag = ST_NULL, LPARAM lParam = 0);
  BOOL DeleteItem(int index);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  BOOL GetItem(int index, SHDITEM* item) const;
  int GetItemWidth(int index) const;
  // In pixels: the item keeps this width at every scale.
  BOOL SetItemWidth(int index, int width);
  BOOL SetItemSort(int index, SHDSORTFLAG stFlag);
  int GetTotalWidth() const;
  CRect GetItemRect(int index) const;
  // The item under a point, or -1; `onDivider` tells whether the point is on its right edge.
  int HitTest(CPoint pt, bool* onDivider = nullptr) const;
  bool IsSortHeader() const { return sortHeader_; }

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  // Draws one item (its background, text and sort arrow) in `rc`; `state` is the item skin's
  // state (0 normal, 2 pressed). Controls that frame items narrow `rc` before calling this.
  virtual void DrawItem(IRenderTarget* rt, CRect rc, int index, int state);
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  BOOL OnSetCursor(CPoint pt) override;
  void OnSetScale(int scale) override;

 private:
  std::vector<SHDITEM> items_;
  std::wstring itemSkin_;
  std::wstring sortSkin_;
  bool fixWidth_ = false;
  bool itemSwapEnable_ = false;
  bool sortHeader_ = true;
  int pressed_ = -1;
  bool dragging_ = false;  // a pressed item moved: a swap, not a click
  CPoint pressPoint_;
  int resizing_ = -1;
  int resizeStartX_ = 0;
  int resizeStartWidth_ = 0;
};

inline constexpr int kHeaderDividerGrip = 3;
inline constexpr int kHeaderDragDistance = 4;
inline constexpr int kHeaderTextInset = 4;
inline constexpr COLORREF kHeaderColor = RGBA(0xF5, 0xF5, 0xF5, 0xFF);
inline constexpr COLORREF kHeaderLineColor = RGBA(0xD0, 0xD0, 0xD0, 0xFF);

}  // namespace SOUI
