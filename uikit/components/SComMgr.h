#pragma once
// The holder of the kit's run-time components: eight loader slots, slot 0 the image decoder and
// slot 1 the renderer, found relative to the component folder (empty: the working directory).
//
// Threading: user-interface thread.
#include <string>

#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/render/IImgDecoderFactory.h"
#include "uikit/components/SComLoader.h"

class SComMgr {
 public:
  SComMgr();
  // Frees the slots, slot 7 first.
  ~SComMgr();
  SComMgr(const SComMgr&) = delete;
  SComMgr& operator=(const SComMgr&) = delete;

  // The out object carries one reference for the caller. false when no factory was made.
  bool CreateRenderSkia(SOUI::IRenderFactory** out);
  bool CreateImgDecoder(SOUI::IImgDecoderFactory** out);

 private:
  static constexpr int kSlots = 8;
  SOUI::SComLoader slots_[kSlots];
  std::wstring folder_;
  std::wstring decoderName_ = L"imgdecoder-gdip";
};
