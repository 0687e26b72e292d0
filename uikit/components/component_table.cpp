#include "uikit/components/component_table.h"

#include "platform/kit/core/kit_string.h"
#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/render/IImgDecoderFactory.h"

namespace SOUI {
namespace {

BOOL CreateRenderFactory(IObjRef** out) {
  *out = new IRenderFactory;
  return TRUE;
}

BOOL CreateImgDecoderFactory(IObjRef** out) {
  *out = new IImgDecoderFactory;
  return TRUE;
}

struct Component {
  const wchar_t* fileName;
  SComCreateFunction create;
};

constexpr Component kComponents[] = {
    {L"render-skia.dll", &CreateRenderFactory},
    {L"imgdecoder-gdip.dll", &CreateImgDecoderFactory},
};

}  // namespace

SComCreateFunction FindComponent(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  const std::wstring fileName = slash == std::wstring::npos ? path : path.substr(slash + 1);
  for (const Component& c : kComponents)
    if (EqualNoCase(fileName, c.fileName)) return c.create;
  return nullptr;
}

}  // namespace SOUI
