#include "platform/kit/skin/SSkinGif.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/kit/res/SResProviderMgr.h"

namespace SOUI {
namespace {
constexpr int kDefaultFrameDelayMs = 100;
}

CSize SSkinAni::GetSkinSize() const {
  if (frames_.empty()) return CSize();
  return frames_[0].image->Size();
}

void SSkinAni::DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha) {
  if (index < 0 || index >= GetStates()) return;
  const IBitmap* img = frames_[static_cast<size_t>(index)].image;
  rt->DrawBitmapEx(rc, img, CRect(0, 0, img->Width(), img->Height()), MakeExpandMode(EM_STRETCH, kHigh_FilterLevel),
                   static_cast<BYTE>(alpha * alpha_ / 255));
}

int SSkinAni::GetFrameDelay(int index) const {
  if (index < 0 || index >= GetStates()) return 0;
  return frames_[static_cast<size_t>(index)].delay;
}

bool SSkinGif::LoadFromMemory(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  std::vector<Frame> frames;
  QImage img;
  while (reader.read(&img)) {
    int delay = reader.nextImageDelay();
    frames.push_back({AdoptRef(new IBitmap(img)), delay > 0 ? delay : kDefaultFrameDelayMs});
    if (!reader.supportsAnimation()) break;
  }
  if (frames.empty()) return false;
  frames_ = std::move(frames);
  current_ = 0;
  return true;
}

HRESULT SSkinGif::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (EqualNoCase(name, L"src")) {
    SResProviderMgr* mgr = SResProviderMgr::Current();
    if (!mgr) return E_FAIL;
    return LoadFromMemory(mgr->GetRawBufferByAddress(value, L"GIF")) ? S_OK : E_FAIL;
  }
  return SSkinAni::SetAttribute(name, value, loading);
}

}  // namespace SOUI
