#pragma once
// "imglist": one image holding every state side by side ("vertical": stacked), drawn stretched
// or tiled. "imgframe" adds nine-grid margins that keep their size.
//
// Threading: user-interface thread.
#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {

class SSkinImgList : public ISkinObj {
  SOUI_CLASS_NAME_EX(SSkinImgList, ISkinObj, L"imglist", Skin)
 public:
  void DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha = 0xFF) override;
  int GetStates() const override { return states_; }
  CSize GetSkinSize() const override;
  CAutoRefPtr<ISkinObj> Scale(int scale) override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) override;

  void SetImage(CAutoRefPtr<IBitmap> image) { image_ = std::move(image); }
  IBitmap* GetImage() const { return image_; }
  CRect SourceRect(int index) const;

 protected:
  virtual SSkinImgList* MakeCopy() const { return new SSkinImgList(*this); }
  UINT ExpandMode() const;

  CAutoRefPtr<IBitmap> image_;
  int states_ = 1;
  bool vertical_ = false;
  bool tile_ = false;
  int filterLevel_ = 0;
};

class SSkinImgFrame : public SSkinImgList {
  SOUI_CLASS_NAME_EX(SSkinImgFrame, SSkinImgList, L"imgframe", Skin)
 public:
  void DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha = 0xFF) override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) override;
  CAutoRefPtr<ISkinObj> Scale(int scale) override;
  CRect GetMargin() const { return margin_; }

 protected:
  SSkinImgList* MakeCopy() const override { return new SSkinImgFrame(*this); }
  CRect margin_;
};

// Loads the image a skin's "src" names ("TYPE:NAME", a PNG when no type is given).
CAutoRefPtr<IBitmap> LoadSkinImage(const std::wstring& src);

}  // namespace SOUI
