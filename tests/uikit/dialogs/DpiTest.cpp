#include <gtest/gtest.h>

#include "platform/kit/layout/SLayoutSize.h"
#include "tests/uikit/scoped_def_unit.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/host/SDlgBaseWnd.h"
#include "uikit/host/dpi_scale.h"

using namespace SOUI;

namespace {

TEST(DpiScaleTest, PercentsSnapToTheKitsScaleSteps) {
  struct Case {
    int dpi;
    int scale;
  };
  for (Case c : {Case{96, 100}, Case{110, 100}, Case{120, 125}, Case{144, 150}, Case{168, 175}, Case{287, 275},
                 Case{288, 300}, Case{480, 300}, Case{50, 100}})
    EXPECT_EQ(NormalizeScale(DpiToPercent(c.dpi)), c.scale) << c.dpi;
}

TEST(DpiScaleTest, ADisplayChangeGrowsOnlyWindowsLowerThanTheirMinimum) {
  const CSize minimum(900, 700), screen(800, 600);
  EXPECT_EQ(FitToMinimum(CSize(1000, 500), minimum, screen), CSize(1000, 600));
  EXPECT_EQ(FitToMinimum(CSize(500, 500), minimum, screen), CSize(800, 600));
  EXPECT_EQ(FitToMinimum(CSize(500, 700), minimum, screen), CSize(500, 700));
  EXPECT_EQ(FitToMinimum(CSize(500, 500), CSize(0, 700), screen), CSize(500, 500));
}

// Both host bases take the same DPI and display-change steps.
template <class Host>
class DpiHostTest : public ::testing::Test {
 protected:
  void SetUp() override { uikit_test::App(); }
  // Sends WM_DPICHANGED for `dpi` with a suggested rectangle at (50, 60).
  void DpiChanged(Host& wnd, int dpi) {
    RECT suggested{50, 60, 700, 600};
    wnd.SendMessage(WM_DPICHANGED, static_cast<WPARAM>(MAKELPARAM(dpi, dpi)), reinterpret_cast<LPARAM>(&suggested));
  }
  uikit_test::ScopedDefUnit unit_{SLayoutSize::dp};
};
using HostBases = ::testing::Types<SDlgBaseWnd, SDlgBase>;
TYPED_TEST_SUITE(DpiHostTest, HostBases);

TYPED_TEST(DpiHostTest, ANewDpiScalesTheSizeAndTakesTheSuggestedCorner) {
  TypeParam wnd(L"LAYOUT:plain_host");
  ASSERT_NE(wnd.Create(nullptr, 100, 100, 400, 300), nullptr);
  this->DpiChanged(wnd, 96);  // the same scale: nothing changes
  EXPECT_EQ(wnd.GetWindowRect(), CRect(100, 100, 500, 400));
  this->DpiChanged(wnd, 144);
  EXPECT_EQ(wnd.GetScale(), 150);
  EXPECT_EQ(wnd.GetWindowRect(), CRect(50, 60, 650, 510));
}

TYPED_TEST(DpiHostTest, TheMinimumSizeAtTheNewScaleWinsWhenLarger) {
  TypeParam wnd(L"LAYOUT:min_host");
  ASSERT_NE(wnd.Create(nullptr, 100, 100, 400, 300), nullptr);
  this->DpiChanged(wnd, 144);
  EXPECT_EQ(wnd.GetWindowRect(), CRect(50, 60, 50 + 675, 60 + 525));
}

TYPED_TEST(DpiHostTest, WithoutTheDpUnitTheDpiChangeIsIgnored) {
  SLayoutSize::setDefUnit(SLayoutSize::px);
  TypeParam wnd(L"LAYOUT:plain_host");
  ASSERT_NE(wnd.Create(nullptr, 100, 100, 400, 300), nullptr);
  this->DpiChanged(wnd, 144);
  EXPECT_EQ(wnd.GetScale(), 100);
  EXPECT_EQ(wnd.GetWindowRect(), CRect(100, 100, 500, 400));
}

TYPED_TEST(DpiHostTest, ADisplayChangeGrowsTheWindowTowardsItsMinimum) {
  TypeParam wnd(L"LAYOUT:min_host");
  ASSERT_NE(wnd.Create(nullptr, 100, 100, 400, 300), nullptr);
  EXPECT_EQ(wnd.SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(800, 320)), 0);
  EXPECT_EQ(wnd.GetWindowRect(), CRect(100, 100, 550, 420));
}

}  // namespace
