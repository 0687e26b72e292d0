#include <gtest/gtest.h>

#include <QImage>

#include "platform/kit/skin/SSkinColorRect.h"
#include "platform/kit/skin/SSkinGif.h"
#include "platform/kit/skin/SSkinImgList.h"
#include "platform/kit/skin/SSkinScrollbar.h"

using namespace SOUI;

namespace {

// A 1 × 1 GIF of two frames: red for 100 ms, then blue for 200 ms.
QByteArray TwoFrameGif() {
  const unsigned char bytes[] = {
      'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,  // screen, 2-colour table
      0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                                      // red, blue
      0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,                          // 10 cs
      0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,              // image 1 × 1
      0x02, 0x02, 0x44, 0x01, 0x00,                                            // index 0
      0x21, 0xF9, 0x04, 0x00, 0x14, 0x00, 0x00, 0x00,                          // 20 cs
      0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,              // image 1 × 1
      0x02, 0x02, 0x4C, 0x01, 0x00,                                            // index 1
      0x3B,
  };
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

QRgb DrawnPixel(ISkinObj* skin, int index, QSize size = QSize(4, 4)) {
  IRenderTarget rt(size.width(), size.height());
  skin->DrawByIndex(&rt, CRect(0, 0, size.width(), size.height()), index);
  rt.Painter()->end();
  return rt.GetImage()->pixel(size.width() / 2, size.height() / 2);
}

TEST(SkinTest, GifFramesWithTheirDelays) {
  SSkinGif gif;
  EXPECT_FALSE(gif.LoadFromMemory(QByteArray("not an image")));
  ASSERT_TRUE(gif.LoadFromMemory(TwoFrameGif()));
  ASSERT_EQ(gif.GetFrameCount(), 2);
  EXPECT_EQ(gif.GetFrameDelay(0), 100);
  EXPECT_EQ(gif.GetFrameDelay(1), 200);
  EXPECT_TRUE(gif.IsClass(L"skinani"));
  EXPECT_EQ(DrawnPixel(&gif, 0), 0xFFFF0000u);
  EXPECT_EQ(DrawnPixel(&gif, 1), 0xFF0000FFu);
  gif.ActiveNextFrame();
  gif.ActiveNextFrame();
  EXPECT_EQ(gif.CurrentFrame(), 0);
}

TEST(SkinTest, StatesPickTheirImageAndColour) {
  QImage strip(3, 1, QImage::Format_ARGB32_Premultiplied);
  strip.setPixel(0, 0, 0xFFFF0000);
  strip.setPixel(1, 0, 0xFF00FF00);
  strip.setPixel(2, 0, 0xFF0000FF);
  SSkinImgList list;
  list.SetImage(AdoptRef(new IBitmap(strip)));
  list.SetAttribute(L"states", L"3", TRUE);
  EXPECT_EQ(list.GetSkinSize(), CSize(1, 1));
  IRenderTarget rt(2, 2);
  list.DrawByState(&rt, CRect(0, 0, 2, 2), WndState_Hover);
  rt.Painter()->end();
  EXPECT_EQ(rt.GetImage()->pixel(1, 1), 0xFF00FF00u);
  // A state beyond the image's falls back to the first.
  EXPECT_EQ(DrawnPixel(&list, 2), 0xFF0000FFu);

  SSkinColorRect rect;
  ASSERT_EQ(rect.SetAttribute(L"normal", L"#333333", TRUE), S_OK);
  ASSERT_EQ(rect.SetAttribute(L"pushdown", L"#FF0000", TRUE), S_OK);
  EXPECT_EQ(rect.SetAttribute(L"hover", L"", TRUE), E_INVALIDARG);
  EXPECT_EQ(DrawnPixel(&rect, StateToIndex(WndState_PushDown)), 0xFFFF0000u);
  EXPECT_EQ(DrawnPixel(&rect, StateToIndex(WndState_Hover)), 0xFF333333u);  // no hover colour: normal

  // Scaled copies keep the original and scale the corners.
  rect.SetAttribute(L"cornerSize", L"4", TRUE);
  CAutoRefPtr<ISkinObj> big = rect.Scale(200);
  EXPECT_NE(big.get(), static_cast<ISkinObj*>(&rect));
  EXPECT_EQ(big->GetScale(), 200);
  EXPECT_EQ(rect.GetScale(), 100);
}

// A long strip scaled to a scale its width does not divide into whole frames (75 frames of 10 px
// at 148 %: 14.8 px each as one strip): every frame keeps its own picture, the last as the first.
TEST(SkinTest, AStripScaledByAnyFactorDrawsEachFrameWhole) {
  constexpr int kFrames = 75;
  QImage strip(kFrames * 10, 4, QImage::Format_ARGB32_Premultiplied);
  const auto colourOf = [](int frame) { return qRgb(frame * 3, 255 - frame * 3, 128); };
  for (int frame = 0; frame < kFrames; ++frame)
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 4; ++y) strip.setPixel(frame * 10 + x, y, colourOf(frame));
  SSkinImgList list;
  list.SetImage(AdoptRef(new IBitmap(strip)));
  list.SetAttribute(L"states", std::to_wstring(kFrames), TRUE);
  for (const int scale : {125, 148, 150, 175, 200}) {
    SCOPED_TRACE(scale);
    CAutoRefPtr<ISkinObj> scaled = list.Scale(scale);
    const CSize frame = scaled->GetSkinSize();
    EXPECT_EQ(frame, CSize((10 * scale + 50) / 100, (4 * scale + 50) / 100));
    for (int index : {0, 1, kFrames / 2, kFrames - 2, kFrames - 1}) {
      SCOPED_TRACE(index);
      EXPECT_EQ(DrawnPixel(scaled.get(), index, QSize(frame.cx, frame.cy)), colourOf(index));
    }
  }
}

}  // namespace

namespace {

TEST(SkinTest, ScrollBarPartsByStateAndDirection) {
  // Columns: normal, hover, pushed, disabled; rows: up, down, thumb, rail (vertical), then the
  // same four for a horizontal bar. Each cell is 2 × 2 and coloured by (column, row).
  QImage img(8, 16, QImage::Format_ARGB32_Premultiplied);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 4; ++col)
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) img.setPixel(col * 2 + x, row * 2 + y, qRgb(col * 60, row * 30, 200));
  SSkinScrollbar sb;
  sb.SetImage(AdoptRef(new IBitmap(img)));
  sb.SetAttribute(L"hasHorz", L"1", TRUE);
  EXPECT_EQ(sb.GetSkinSize(), CSize(2, 2));
  auto part = [&](int which, int state, bool vertical) {
    IRenderTarget rt(4, 4);
    sb.DrawPart(&rt, CRect(0, 0, 4, 4), which, state, vertical);
    rt.Painter()->end();
    return rt.GetImage()->pixel(2, 2);
  };
  EXPECT_EQ(part(SSkinScrollbar::PartThumb, 2, true), qRgb(120, 60, 200));
  EXPECT_EQ(part(SSkinScrollbar::PartArrowDown, 1, false), qRgb(60, 150, 200));
  EXPECT_EQ(part(SSkinScrollbar::PartRail, 3, true), qRgb(180, 90, 200));
}

}  // namespace
