#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/kit/render/IRenderFactory.h"
#include "tests/uikit/controls/wndthumb/solid_frame.h"
#include "uikit/controls/wndthumb/CWindowBitmap.h"
#include "uikit/controls/wndthumb/picture_fit.h"

using namespace SOUI;
using wndthumb_test::SolidFrame;

namespace {

constexpr QRgb kPicture = qRgb(255, 0, 0);

TEST(PictureFit, KeepsTheProportionsCentredInTheTarget) {
  struct Case {
    CSize picture;
    CRect target;
    CRect want;
  };
  const Case cases[] = {
      {CSize(400, 300), CRect(0, 0, 200, 200), CRect(0, 25, 200, 175)},
      {CSize(300, 400), CRect(0, 0, 200, 200), CRect(25, 0, 175, 200)},
      {CSize(400, 300), CRect(10, 20, 210, 220), CRect(10, 45, 210, 195)},
      {CSize(100, 100), CRect(0, 0, 300, 100), CRect(100, 0, 200, 100)},
      {CSize(1920, 1080), CRect(0, 0, 160, 91), CRect(0, 0, 160, 90)},  // half of the one spare row is 0
  };
  for (const Case& c : cases) EXPECT_EQ(FitPicture(c.picture, c.target), c.want) << c.picture.cx << "x" << c.picture.cy;
}

TEST(PictureFit, PictureWithoutWidthOrHeightFitsNowhere) {
  for (CSize picture : {CSize(0, 300), CSize(400, 0), CSize(0, 0)})
    EXPECT_TRUE(FitPicture(picture, CRect(0, 0, 200, 200)).IsRectEmpty()) << picture.cx << "x" << picture.cy;
}

class WindowBitmapTest : public ::testing::Test {
 protected:
  QImage Drawn(const RECT& target) {
    IRenderTarget rt(200, 200);
    bitmap.Draw(&rt, target);
    return *rt.GetImage();
  }
  CWindowBitmap bitmap;
};

TEST_F(WindowBitmapTest, DrawsAFrameFittedIntoTheTarget) {
  const SolidFrame frame(400, 300, QColor(kPicture));
  bitmap.SetFrame(&frame, CRect(1, 2, 401, 302));
  EXPECT_EQ(bitmap.GetRect(), CRect(1, 2, 401, 302));
  const QImage img = Drawn(CRect(0, 0, 200, 200));
  EXPECT_EQ(img.pixel(0, 25), kPicture);
  EXPECT_EQ(img.pixel(199, 174), kPicture);
  EXPECT_EQ(qAlpha(img.pixel(100, 24)), 0);
  EXPECT_EQ(qAlpha(img.pixel(100, 175)), 0);
}

TEST_F(WindowBitmapTest, MissingOrEmptyPicturesDrawNothing) {
  EXPECT_EQ(qAlpha(Drawn(CRect(0, 0, 200, 200)).pixel(100, 100)), 0);

  const SolidFrame frame(400, 300, QColor(kPicture));
  bitmap.SetFrame(&frame, CRect());
  bitmap.SetFrame(nullptr, CRect(5, 5, 6, 6));  // no frame: the picture stays
  EXPECT_EQ(bitmap.GetPictureSize(), CSize(400, 300));
  EXPECT_EQ(bitmap.GetRect(), CRect());

  const SolidFrame empty(0, 300, QColor(kPicture));
  bitmap.SetFrame(&empty, CRect());
  EXPECT_EQ(qAlpha(Drawn(CRect(0, 0, 200, 200)).pixel(100, 100)), 0);
}

TEST_F(WindowBitmapTest, TakesOverAndDeletesTheImagingBitmap) {
  QImage source(40, 30, QImage::Format_ARGB32);
  source.fill(QColor(kPicture));
  GpBitmap* gp = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(40, 30, static_cast<INT>(source.bytesPerLine()), PixelFormat32bppARGB,
                                      source.bits(), &gp),
            Gdiplus::Ok);
  bitmap.SetBitmap(gp, 1, 2, 3, 4);
  EXPECT_EQ(gp, nullptr);
  EXPECT_EQ(bitmap.GetPictureSize(), CSize(40, 30));
  EXPECT_EQ(bitmap.GetRect(), CRect(1, 2, 3, 4));
  EXPECT_EQ(Drawn(CRect(0, 0, 200, 200)).pixel(100, 100), kPicture);

  GpBitmap* none = nullptr;
  bitmap.SetBitmap(none, 9, 9, 9, 9);
  EXPECT_EQ(bitmap.GetRect(), CRect(1, 2, 3, 4));
}

TEST_F(WindowBitmapTest, PicturesStoredOnAWorkerWhileTheInterfaceDrawsStayWhole) {
  const SolidFrame wide(64, 32, QColor(kPicture));
  const SolidFrame tall(32, 64, QColor(0, 0, 255));
  bitmap.SetFrame(&wide, CRect());
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    for (int i = 0; !stop; ++i) bitmap.SetFrame(i % 2 ? &wide : &tall, CRect(0, 0, i, i));
  });
  for (int i = 0; i < 300; ++i) {
    const QImage img = Drawn(CRect(0, 0, 200, 200));
    // Either picture fitted whole: its colour fills the centre.
    const QRgb centre = img.pixel(100, 100);
    EXPECT_TRUE(centre == kPicture || centre == qRgb(0, 0, 255)) << i;
    const CSize size = bitmap.GetPictureSize();
    EXPECT_TRUE(size == CSize(64, 32) || size == CSize(32, 64)) << i;
  }
  stop = true;
  worker.join();
}

}  // namespace
