#include "uikit/components/SComMgr.h"

using namespace SOUI;

namespace {
constexpr int kDecoderSlot = 0;
constexpr int kRendererSlot = 1;
}  // namespace

SComMgr::SComMgr() = default;

SComMgr::~SComMgr() {
  for (int i = kSlots - 1; i >= 0; --i) slots_[i].Free();
}

bool SComMgr::CreateRenderSkia(IRenderFactory** out) {
  IObjRef* made = nullptr;
  if (!slots_[kRendererSlot].CreateInstance(folder_ + L"render-skia.dll", &made) || !made) return false;
  *out = dynamic_cast<IRenderFactory*>(made);
  if (!*out) made->Release();
  return *out != nullptr;
}

bool SComMgr::CreateImgDecoder(IImgDecoderFactory** out) {
  IObjRef* made = nullptr;
  if (!slots_[kDecoderSlot].CreateInstance(folder_ + decoderName_ + L".dll", &made) || !made) return false;
  *out = dynamic_cast<IImgDecoderFactory*>(made);
  if (!*out) made->Release();
  return *out != nullptr;
}
