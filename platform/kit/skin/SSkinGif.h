#pragma once
// Animated skins: "skinani" is the base of skins with frames and frame delays; "gif" takes its
// frames from a GIF image ("src").
//
// Threading: user-interface thread.
#include <vector>

#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {

class SSkinAni : public ISkinObj {
  SOUI_CLASS_NAME_EX(SSkinAni, ISkinObj, L"skinani", Skin)
 public:
  int GetStates() const override { return static_cast<int>(frames_.size()); }
  CSize GetSkinSize() const override;
  void DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha = 0xFF) override;
  // The delay of a frame in milliseconds.
  int GetFrameDelay(int index) const;
  int GetFrameCount() const { return GetStates(); }
  void ActiveNextFrame() { current_ = frames_.empty() ? 0 : (current_ + 1) % static_cast<int>(frames_.size()); }
  int CurrentFrame() const { return current_; }

 protected:
  struct Frame {
    CAutoRefPtr<IBitmap> image;
    int delay;
  };
  std::vector<Frame> frames_;
  int current_ = 0;
};

class SSkinGif : public SSkinAni {
  SOUI_CLASS_NAME_EX(SSkinGif, SSkinAni, L"gif", Skin)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) override;
  // Decodes every frame of a GIF; false when the data is no image.
  bool LoadFromMemory(const QByteArray& data);
};

}  // namespace SOUI
