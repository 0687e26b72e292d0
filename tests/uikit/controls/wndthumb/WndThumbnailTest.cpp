#include <memory>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/uikit/controls/wndthumb/solid_frame.h"
#include "uikit/controls/wndthumb/SCtrlWndThumbnail.h"

using namespace SOUI;
using wndthumb_test::SolidFrame;

namespace {

constexpr QRgb kFramePixel = qRgb(255, 0, 0);
constexpr QRgb kBackground = qRgb(255, 255, 255);

class WndThumbnailTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterWndThumbnail(kit_test::App());
  }
};

TEST_F(WndThumbnailTest, DrawsTheSharedPictureFittedInsideTheScaledPadding) {
  host.SetScale(200);
  // 2 dp of padding are 4 px at 200 %: the target is 20..220 × 10..210.
  Add(L"<wndThumb name=\"thumb\" pos=\"16,6,@208,@208\" padding=\"2dp\"/>");
  auto* thumb = Find<SCtrlWndThumbnail>(L"thumb");
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(Render().pixel(120, 110), kBackground);

  auto picture = std::make_shared<CWindowBitmap>();
  const SolidFrame frame(400, 300, QColor(kFramePixel));
  picture->SetFrame(&frame, CRect());
  thumb->SetWindowBitmap(picture);
  QImage img = Render();
  EXPECT_EQ(img.pixel(20, 35), kFramePixel);
  EXPECT_EQ(img.pixel(219, 184), kFramePixel);
  EXPECT_EQ(img.pixel(19, 100), kBackground);
  EXPECT_EQ(img.pixel(120, 34), kBackground);
  EXPECT_EQ(img.pixel(120, 185), kBackground);

  // The task replaces the picture in the holder the control shares.
  const SolidFrame tall(100, 200, QColor(0, 0, 255));
  picture->SetFrame(&tall, CRect());
  thumb->Invalidate();
  img = Render();
  EXPECT_EQ(img.pixel(70, 110), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(69, 110), kBackground);
}

TEST_F(WndThumbnailTest, KeepsTheWindowHandleAndLetsGoOfTheOldHolder) {
  Add(L"<wndThumb name=\"thumb\" pos=\"0,0,@50,@50\"/>");
  auto* thumb = Find<SCtrlWndThumbnail>(L"thumb");
  ASSERT_NE(thumb, nullptr);
  thumb->SetHwnd(reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(thumb->GetHwnd(), reinterpret_cast<HWND>(0x1234));

  auto first = std::make_shared<CWindowBitmap>();
  thumb->SetWindowBitmap(first);
  EXPECT_EQ(first.use_count(), 2);
  thumb->SetWindowBitmap(std::make_shared<CWindowBitmap>());
  EXPECT_EQ(first.use_count(), 1);
}

}  // namespace
