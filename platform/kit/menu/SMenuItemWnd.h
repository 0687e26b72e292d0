#pragma once
// One row of a popup menu: the item's icon (an index into the menu's icon skin) in the icon bar,
// its text after the text offset, a check mark, and the hover background.
//
// Threading: user-interface thread only.
#include "platform/kit/menu/SMenuEx.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

struct SMenuLook {
  SLayoutSize itemHeight{30.0f, SLayoutSize::dp};
  SLayoutSize minWidth{0.0f, SLayoutSize::dp};
  SLayoutSize iconBarWidth{0.0f, SLayoutSize::dp};
  SLayoutSize textOffset{8.0f, SLayoutSize::dp};
  SLayoutSize sepHeight{5.0f, SLayoutSize::dp};
  std::wstring iconSkin;
  std::wstring itemSkin;
  COLORREF colorHover = RGBA(0, 0, 0, 0x20);

  // Takes a menu attribute; false for others (window style attributes).
  bool SetAttribute(const std::wstring& name, const std::wstring& value);
};

class SMenuItemWnd : public SWindow {
 public:
  SMenuItemWnd(const SMenuEx::Item& item, const SMenuLook& look);
  int GetItemId() const { return item_.id; }
  bool IsSeparator() const { return item_.separator; }

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;
  void OnDrawContent(IRenderTarget* rt) override;
  CSize GetContentSize(int widthLimit) override;

 private:
  SMenuEx::Item item_;
  const SMenuLook& look_;
};

}  // namespace SOUI
