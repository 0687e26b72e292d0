#pragma once
// The controls fixture of the kit's tests, with the width of a text measured the way the
// fitting functions measure it: the window's font on a render target of the kit's factory.
#include <string>

#include "platform/kit/render/IRenderFactory.h"
#include "tests/platform/kit/controls/controls_fixture.h"

namespace kitutil_test {

class KitUtilTest : public kit_test::ControlsTest {
 protected:
  static int Measure(SOUI::SWindow* window, const std::wstring& text) {
    auto rt = SOUI::IRenderFactory::Current()->CreateRenderTarget();
    window->BeforePaintEx(rt.get());
    return rt->MeasureText(text).cx;
  }
  // A text control `width` pixels wide, with the given padding attribute.
  SOUI::SWindow* TextBox(int width, const std::wstring& padding = L"0,0,0,0") {
    Add(L"<text name=\"box\" padding=\"" + padding + L"\"/>");
    SOUI::SWindow* box = host.FindChildByName(L"box");
    Resize(box, width);
    return box;
  }
  void Resize(SOUI::SWindow* box, int width) {
    box->SetAttribute(L"pos", L"0,0,@" + std::to_wstring(width) + L",@20");
    host.UpdateLayout();
  }
};

}  // namespace kitutil_test
