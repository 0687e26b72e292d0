#pragma once
// A shown 320 × 240 host holding one region selection control over its whole client area, with
// the payload of every selection event recorded.
#include <QTest>

#include <vector>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/uikit/controls/selectrect/rect_expect.h"
#include "uikit/controls/selectrect/SCtrlSelectRectagle.h"

namespace selrect_test {

class SelectRectTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    SOUI::RegisterSelectRectagle(kit_test::App());
    Add(L"<screenshotex name=\"sel\" pos=\"0,0,@320,@240\"/>");
    sel = Find<SOUI::SCtrlSelectRectagle>(L"sel");
    ASSERT_NE(sel, nullptr);
    sel->subscribeEvent(SOUI::SEvtSelectRectagle::EventID, [this](SOUI::EventArgs* e) {
      auto* evt = static_cast<SOUI::SEvtSelectRectagle*>(e);
      reported.push_back(SOUI::CRect(evt->left, evt->top, evt->left + evt->width, evt->top + evt->height));
      return false;
    });
  }
  void Send(UINT msg, int x, int y) { sel->SSendMessage(msg, 0, SOUI::MAKELPARAM(x, y)); }
  Qt::CursorShape Cursor() const { return sel->GetWidget()->cursor().shape(); }

  SOUI::SCtrlSelectRectagle* sel = nullptr;
  std::vector<SOUI::CRect> reported;  // each event's selection
};

}  // namespace selrect_test
