#pragma once
// "listboxEx": the stock list box whose items show an icon, a check box or a radio image before
// their text ("imageType"), with padding inside every item ("itemPadding") and a gap after the
// first visible item ("interval"). It measures its own content for a drop-down that fits it, and
// the item under the mouse gives its text as the list's tooltip.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/controls/list/SListBox.h"

namespace SOUI {

class SListBoxEx : public SListBox {
  SOUI_CLASS_NAME_EX(SListBoxEx, SListBox, L"listboxEx", Window)
 public:
  enum ImageType { kImageIcon = 0, kImageCheck = 1, kImageRadio = 2 };

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  // Width: image, offsets, the text of the item with the most characters, margins. Height: every
  // item, the gap, the margins and the padding.
  CSize GetDesiredSize(int widthLimit, int heightLimit) override;
  bool OnUpdateToolTip(CPoint pt, ToolTipInfo& info) override;

  int GetImageType() const { return imageType_; }
  // The skin of the image type (null when not set).
  ISkinObj* GetImageSkin() const;
  // Left, top, right, bottom in pixels at the list's scale.
  CRect GetItemPadding() const;
  int GetInterval() const { return interval_.toPixelSize(GetScale()); }

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  void DrawItem(IRenderTarget* rt, const CRect& rc, int index) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  int imageType_ = kImageIcon;
  std::wstring checkSkin_;
  std::wstring radioSkin_;
  SLayoutSize itemPadding_[4];
  SLayoutSize interval_;
};

class SObjectFactoryMgr;
// Makes "listboxEx" available to layouts.
void RegisterListBoxEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
