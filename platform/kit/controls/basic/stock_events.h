#pragma once
// The events the stock controls raise, with their fixed ids and names.
//
// Threading: user-interface thread.
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/core/kit_types.h"

namespace SOUI {

SEVT_CLASS(EventScrollViewOriginChanged, 10002, L"on_scrollview_origin_changed")
  CPoint ptOldOrigin;
  CPoint ptNewOrigin;
SEVT_CLASS_END

SEVT_CLASS(EventTabSelChanging, 11000, L"on_tab_sel_changing")
  UINT uOldSel = 0;
  UINT uNewSel = 0;
  bool bCancel = false;
SEVT_CLASS_END

SEVT_CLASS(EventTabSelChanged, 11001, L"on_tab_sel_changed")
  UINT uNewSel = 0;
  UINT uOldSel = 0;
SEVT_CLASS_END

SEVT_CLASS(EventTabItemHover, 11002, L"on_tab_item_hover")
  int iHover = -1;
SEVT_CLASS_END

SEVT_CLASS(EventTabItemLeave, 11003, L"on_tab_item_leave")
  int iLeave = -1;
SEVT_CLASS_END

SEVT_CLASS(EventLBSelChanged, 12001, L"on_listbox_sel_changed")
  int nNewSel = -1;
  int nOldSel = -1;
SEVT_CLASS_END

SEVT_CLASS(EventLVSelChanging, 15100, L"on_listview_select_changing")
  int iOldSel = -1;
  int iNewSel = -1;
  bool bCancel = false;
SEVT_CLASS_END

SEVT_CLASS(EventLVSelChanged, 15101, L"on_listview_select_changed")
  int iOldSel = -1;
  int iNewSel = -1;
SEVT_CLASS_END

SEVT_CLASS(EventTVSelChanging, 15200, L"on_tileview_select_changing")
  int iOldSel = -1;
  int iNewSel = -1;
  bool bCancel = false;
SEVT_CLASS_END

SEVT_CLASS(EventTVSelChanged, 15201, L"on_tileview_select_changed")
  int iOldSel = -1;
  int iNewSel = -1;
SEVT_CLASS_END

// The edit's notification; iNotify is the change code (kEnChange for a text change).
SEVT_CLASS(EventRENotify, 16000, L"on_re_notify")
  DWORD iNotify = 0;
SEVT_CLASS_END
inline constexpr DWORD kEnChange = 768;

SEVT_CLASS(EventSliderPos, 17000, L"on_slider_pos")
  int nPos = 0;
SEVT_CLASS_END

SEVT_CLASS(EventHeaderClick, 18000, L"on_header_click")
  int iItem = -1;
SEVT_CLASS_END

SEVT_CLASS(EventHeaderItemChanging, 18001, L"on_header_item_changing")
  int iItem = -1;
  int nWidth = 0;
SEVT_CLASS_END

SEVT_CLASS(EventHeaderItemChanged, 18002, L"on_header_item_changed")
  int iItem = -1;
  int nWidth = 0;
SEVT_CLASS_END

SEVT_CLASS(EventHeaderItemSwap, 18003, L"on_header_item_swap")
  int iOldIndex = -1;
  int iNewIndex = -1;
SEVT_CLASS_END

SEVT_CLASS(EventCBSelChange, 19000, L"on_combobox_sel_change")
  int nCurSel = -1;
SEVT_CLASS_END

}  // namespace SOUI
