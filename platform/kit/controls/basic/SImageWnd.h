#pragma once
// "img": draws one state of its skin ("iconIndex") or an image set by code over its client
// rectangle, stretched, tiled ("tile") or fitted keeping its aspect ("keepAspect").
// "icon" (SIconWnd): draws the image its "src" names ("TYPE:NAME", or an icon resource at a size,
// "ICON_LOGO:29") or one set by code at its own size in the top-left corner.
//
// Threading: user-interface thread only.
#include "platform/kit/render/SRefObj.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SImageWnd : public SWindow {
  SOUI_CLASS_NAME_EX(SImageWnd, SWindow, L"img", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  // An image instead of the skin (null returns to the skin).
  void SetImage(CAutoRefPtr<IBitmap> image);
  IBitmap* GetImage() const { return image_; }
  void SetIconIndex(int index);
  int GetIconIndex() const { return iconIndex_; }
  // Where the picture goes in `rc` for a picture of `size`.
  CRect PictureRect(const CRect& rc, CSize size) const;

 protected:
  // The skin is the content here, not the background.
  void OnDrawBackground(IRenderTarget* rt) override;
  void OnDrawContent(IRenderTarget* rt) override;
  CSize GetContentSize(int widthLimit) override;

 private:
  CAutoRefPtr<IBitmap> image_;
  int iconIndex_ = 0;
  bool tile_ = false;
  bool keepAspect_ = false;
  int filterLevel_ = 0;
};

class SIconWnd : public SWindow {
  SOUI_CLASS_NAME_EX(SIconWnd, SWindow, L"icon", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void SetIcon(CAutoRefPtr<IBitmap> icon);
  IBitmap* GetIcon() const { return icon_; }

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  CSize GetContentSize(int widthLimit) override;

 private:
  CAutoRefPtr<IBitmap> icon_;
};

class SObjectFactoryMgr;
void RegisterImageControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
