#pragma once
// "header2": the column header of the program's lists. It is the kit's "header" (items, skins,
// events, resizing and swapping) with three additions: with "matchParent" 1 the items' layout
// widths are weights and every size change shares the header's width out in proportion, raising
// the width-changed event for each item it changes (the user can then no longer drag item
// borders); "dividerSkin" draws a one-pixel divider before every item but the first;
// "dividerRight" adds one after the last item. The cursor is the plain window's: no resize cursor
// over item borders.
//
// Threading: user-interface thread only.
#include <vector>

#include "platform/kit/controls/listview/SHeaderCtrl.h"

namespace SOUI {

class SHeaderCtrlEx : public SHeaderCtrl {
  SOUI_CLASS_NAME_EX(SHeaderCtrlEx, SHeaderCtrl, L"header2", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  bool IsMatchParent() const { return matchParent_ == 1; }
  // The layout widths of the items, kept while "matchParent" is 1.
  const std::vector<int>& GetWeights() const { return weights_; }
  bool IsDividerRight() const { return dividerRight_; }

 protected:
  void OnSize(UINT type, CSize size) override;
  BOOL OnSetCursor(CPoint pt) override { return SWindow::OnSetCursor(pt); }
  void DrawItem(IRenderTarget* rt, CRect rc, int index, int state) override;

 private:
  void ApplyMatchParent();

  int matchParent_ = 0;
  std::vector<int> weights_;
  bool dividerRight_ = false;
  std::wstring dividerSkin_;
};

class SObjectFactoryMgr;
// Makes "header2" available to layouts.
void RegisterHeaderCtrlEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
