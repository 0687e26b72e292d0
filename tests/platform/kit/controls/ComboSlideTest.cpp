#include <QScreen>

#include "platform/kit/controls/combo/SComboBox.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;
using kit_test::ControlsTest;

namespace {

constexpr int kListHeight = 72;  // three rows of 24
constexpr QRgb kSelected = qRgb(0x20, 0x40, 0x80);

struct SlideCase {
  const char* name;
  bool nearScreenBottom;  // no room below: the list opens upwards
};

class ComboSlideTest : public ControlsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ComboSlideTest, ListSlidesOutOfTheBoxEdgeAndEndsAtFullSize) {
  const bool downward = !GetParam().nearScreenBottom;
  if (!downward) {
    QRect screen = host.GetNativeWidget()->screen()->geometry();
    host.MoveWindow(0, screen.bottom() + 1 - 240, 320, 240);
    ASSERT_EVENTUALLY((host.GetNativeWidget()->y()) == (screen.bottom() + 1 - 240));
  }
  // Long enough to be seen half open.
  Add(L"<combobox name=\"cbb_mode\" pos=\"10,200,@150,@30\" curSel=\"0\" animateTime=\"1500\">"
      L"  <liststyle itemHeight=\"24\" colorItemSelBkgnd=\"#204080\"/>"
      L"  <items><item text=\"a\"/><item text=\"b\"/><item text=\"c\"/></items>"
      L"</combobox>");
  auto* cbb = Find<SComboBox>(L"cbb_mode");
  ASSERT_TRUE(cbb);
  const QPoint boxTop = host.GetNativeWidget()->mapToGlobal(QPoint(0, 200));

  cbb->DropDown();
  SDropDownWnd* drop = cbb->GetDropDownWnd();
  ASSERT_TRUE(drop && drop->IsSliding());
  QWidget* popup = drop->GetNativeWidget();
  EXPECT_LT(popup->height(), kListHeight);

  // Half open: the edge at the box stays put and the list keeps its size, its leading edge at
  // the growing edge of the window.
  ASSERT_EVENTUALLY(popup->height() > 1 && popup->height() < kListHeight - 24);
  SWindow* list = cbb->GetListBox();
  CRect rc = list->GetWindowRect();
  EXPECT_EQ(rc.Height(), kListHeight);
  if (downward) {
    EXPECT_EQ(popup->y(), boxTop.y() + 30);
    EXPECT_EQ(rc.bottom, popup->height());
    // The selected first row is still hidden above the window's top.
    QImage half = popup->grab().toImage();
    EXPECT_NE(half.pixel(5, 0), kSelected);
  } else {
    EXPECT_EQ(popup->y() + popup->height(), boxTop.y());
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(popup->grab().toImage().pixel(5, 0), kSelected);
  }

  ASSERT_EVENTUALLY_WITHIN(!drop->IsSliding(), 5000);
  EXPECT_EQ(popup->height(), kListHeight);
  EXPECT_EQ(popup->y(), downward ? boxTop.y() + 30 : boxTop.y() - kListHeight);
  EXPECT_EQ(list->GetWindowRect(), CRect(0, 0, 150, kListHeight));
  EXPECT_EQ(popup->grab().toImage().pixel(5, 5), kSelected);
  // A step of the slide that the server reports after its end sizes the window, not the list.
  popup->resize(150, kListHeight - 24);
  ASSERT_EVENTUALLY(popup->height() == kListHeight - 24);
  EXPECT_EQ(list->GetWindowRect(), CRect(0, 0, 150, kListHeight));
  cbb->CloseUp();
  EXPECT_FALSE(cbb->IsDropdown());
}

INSTANTIATE_TEST_SUITE_P(Edges, ComboSlideTest,
                         ::testing::Values(SlideCase{"Downwards", false}, SlideCase{"Upwards", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, ComboClosedWhileSlidingStopsTheSlide) {
  Add(L"<combobox name=\"cbb_mode\" pos=\"10,10,@150,@30\" animateTime=\"5000\">"
      L"  <items><item text=\"a\"/><item text=\"b\"/></items>"
      L"</combobox>");
  auto* cbb = Find<SComboBox>(L"cbb_mode");
  ASSERT_TRUE(cbb);
  cbb->DropDown();
  ASSERT_TRUE(cbb->GetDropDownWnd()->IsSliding());
  cbb->CloseUp();
  EXPECT_FALSE(cbb->IsDropdown());
  QTest::qWait(50);  // the closed window is deleted once the loop runs; no slide step may follow
  cbb->DropDown();
  EXPECT_TRUE(cbb->IsDropdown());
  cbb->CloseUp();
}

}  // namespace
