#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/render/outline_text_cache.h"
#include "platform/kit/skin/SFontPool.h"

using namespace SOUI;

namespace {

QImage Canvas(int w, int h, QRgb fill) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

TEST(RenderTargetTest, FillBlendsAndClearReplacesAlpha) {
  QImage img = Canvas(20, 10, 0xFFFFFFFF);
  {
    IRenderTarget rt(&img);
    rt.FillSolidRect(CRect(0, 0, 10, 10), RGBA(255, 0, 0, 128));
    rt.ClearRect(CRect(10, 0, 20, 10), RGBA(0, 0, 255, 0));
  }
  QRgb blended = img.pixel(5, 5);
  EXPECT_EQ(qAlpha(blended), 255);
  EXPECT_EQ(qRed(blended), 255);
  EXPECT_NEAR(qGreen(blended), 127, 1);
  EXPECT_EQ(qAlpha(img.pixel(15, 5)), 0);
}

TEST(RenderTargetTest, ClipStackOfRectRegionAndPath) {
  QImage img = Canvas(40, 40, 0xFF000000);
  IRenderFactory factory;
  {
    IRenderTarget rt(&img);
    rt.PushClipRect(CRect(0, 0, 20, 40));
    CAutoRefPtr<IRegion> rgn = factory.CreateRegion();
    rgn->CombineRect(CRect(0, 0, 40, 20), RGN_COPY);
    rt.PushClipRegion(rgn);  // intersected: the top-left quarter
    EXPECT_EQ(rt.GetClipBox(), CRect(0, 0, 20, 20));
    rt.FillSolidRect(CRect(0, 0, 40, 40), RGBA(255, 0, 0, 255));
    rt.PopClip();
    rt.PopClip();
    CAutoRefPtr<IPath> oval = factory.CreatePath();
    oval->addOval(CRect(20, 20, 40, 40));
    rt.PushClipPath(oval);
    rt.FillSolidRect(CRect(0, 0, 40, 40), RGBA(0, 255, 0, 255));
    rt.PopClip();
  }
  EXPECT_EQ(img.pixel(10, 10), 0xFFFF0000u);
  EXPECT_EQ(img.pixel(30, 10), 0xFF000000u);
  EXPECT_EQ(img.pixel(10, 30), 0xFF000000u);
  EXPECT_EQ(img.pixel(30, 30), 0xFF00FF00u);  // the oval's middle
  EXPECT_EQ(img.pixel(21, 21), 0xFF000000u);  // outside the oval, inside its box
}

TEST(RenderTargetTest, BitmapsFromPremultipliedPixelsAndExpandModes) {
  IRenderFactory factory;
  // 2 × 1: a half-transparent red (premultiplied 0x80,0,0,0x80 as B,G,R,A bytes) and opaque blue.
  const unsigned char pixels[] = {0x00, 0x00, 0x80, 0x80, 0xFF, 0x00, 0x00, 0xFF};
  CAutoRefPtr<IBitmap> bmp = factory.CreateBitmap(2, 1, pixels);
  ASSERT_TRUE(bmp);
  EXPECT_FALSE(factory.CreateBitmap(1 << 20, 1 << 20, pixels)) << "a size that cannot be allocated";
  EXPECT_EQ(bmp->Image().pixel(0, 0), qPremultiply(qRgba(255, 0, 0, 0x80)));  // kept premultiplied

  QImage img = Canvas(8, 2, 0x00000000);
  {
    IRenderTarget rt(&img);
    rt.DrawBitmapEx(CRect(0, 0, 8, 1), bmp, CRect(0, 0, 2, 1), EM_TILE);
    rt.DrawBitmapEx(CRect(0, 1, 8, 2), bmp, CRect(0, 0, 2, 1), EM_STRETCH);
  }
  // Tiled: the two pixels repeat; stretched: four of each.
  EXPECT_EQ(qBlue(img.pixel(3, 0)), 255);
  EXPECT_EQ(qAlpha(img.pixel(2, 0)), 0x80);
  EXPECT_EQ(qAlpha(img.pixel(3, 1)), 0x80);
  EXPECT_EQ(qBlue(img.pixel(4, 1)), 255);

  QImage faded = Canvas(2, 1, 0x00000000);
  {
    IRenderTarget rt(&faded);
    rt.DrawBitmap(CRect(0, 0, 2, 1), bmp, 0, 0, 0x80);
  }
  EXPECT_NEAR(qAlpha(faded.pixel(1, 0)), 0x80, 1);
}

TEST(RenderTargetTest, TextMeasuringAndFormats) {
  QImage img = Canvas(200, 60, 0xFFFFFFFF);
  IRenderTarget rt(&img);
  IFont* font = SFontPool::Instance().GetFont(L"size:16", 100);
  rt.SelectFont(font);
  CRect calc(10, 10, 10, 10);
  rt.DrawText(L"Hello", &calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(calc.left, 10);
  EXPECT_GT(calc.Width(), 10);
  EXPECT_GE(calc.Height(), 16);
  EXPECT_EQ(rt.MeasureText(L"Hello").cx, calc.Width());
  CRect empty(0, 0, 0, 0);
  rt.DrawText(L"", &empty, DT_CALCRECT);
  EXPECT_TRUE(empty.IsRectNull());

  CRect wrap(0, 0, 40, 0);
  rt.DrawText(L"one two three four", &wrap, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GT(wrap.Height(), calc.Height());  // more than one line

  // Text is clipped to its rectangle unless DT_NOCLIP.
  rt.SetTextColor(RGBA(0, 0, 0, 255));
  CRect box(0, 0, 8, 30);
  rt.DrawText(L"WWWW", &box, DT_SINGLELINE | DT_VCENTER);
  bool darkOutside = false;
  for (int x = 8; x < 60; ++x)
    for (int y = 0; y < 30; ++y) darkOutside = darkOutside || qRed(img.pixel(x, y)) < 128;
  EXPECT_FALSE(darkOutside);
}

// Letters too large for the toolkit's glyph cache are drawn from a kept picture: each draw must
// still look as the toolkit draws the letters themselves, whatever changed since the last one.
TEST(RenderTargetTest, LargeTextLooksAsDrawnDirectlyThroughChangesOfTextColourOpacityAndPlace) {
  struct Step {
    const wchar_t* text;
    COLORREF color;
    qreal opacity;
    QPoint origin;
    int width;
  };
  const Step steps[] = {
      {L"WM", RGBA(255, 255, 0, 255), 1.0, {0, 0}, 300},
      {L"WM", RGBA(255, 255, 0, 255), 0.5, {0, 0}, 300},    // a fade step: the same picture, fainter
      {L"MW", RGBA(255, 255, 0, 255), 0.5, {0, 0}, 300},    // new letters
      {L"MW", RGBA(0, 128, 255, 200), 0.75, {0, 0}, 300},   // a new colour
      {L"MW", RGBA(0, 128, 255, 200), 0.75, {13, 7}, 300},  // moved
      {L"MW", RGBA(0, 128, 255, 200), 0.75, {13, 7}, 240},  // centred in a narrower box
      {L"WM", RGBA(255, 255, 0, 255), 1.0, {0, 0}, 300},    // back to the first look
  };
  IFont* font = SFontPool::Instance().GetFont(L"size:100", 100);
  for (const Step& step : steps) {
    SCOPED_TRACE(QString::fromWCharArray(step.text).toStdString() + " at opacity " + std::to_string(step.opacity));
    QImage viaTarget = Canvas(340, 180, 0xFF202020);
    {
      IRenderTarget rt(&viaTarget);
      rt.OffsetViewportOrg(step.origin.x(), step.origin.y());
      rt.SelectFont(font);
      EXPECT_TRUE(DrawsTextAsPicture(*rt.Painter(), rt.Painter()->font()));
      rt.Painter()->setOpacity(step.opacity);
      rt.SetTextColor(step.color);
      CRect box(10, 10, 10 + step.width, 160);
      rt.DrawText(step.text, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    QImage direct = Canvas(340, 180, 0xFF202020);
    {
      QPainter painter(&direct);
      painter.translate(step.origin);
      painter.setFont(font->Font());
      painter.setOpacity(step.opacity);
      painter.setPen(ToQColor(step.color));
      painter.setClipRect(QRect(10, 10, step.width, 150));
      painter.drawText(QRect(10, 10, step.width, 150), Qt::AlignCenter, QString::fromWCharArray(step.text));
    }
    int worst = 0;
    for (int y = 0; y < direct.height(); ++y)
      for (int x = 0; x < direct.width(); ++x) {
        const QRgb a = viaTarget.pixel(x, y);
        const QRgb b = direct.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
      }
    EXPECT_LE(worst, 3);
  }
}

TEST(FontPoolTest, DescriptionsOverTheDefaultAndTheStandInFace) {
  FontDesc d = SFontPool::Instance().ParseDesc(L"size:20,bold:1");
  EXPECT_EQ(d.face, SFontPool::Instance().GetDefaultFont().face);
  EXPECT_EQ(d.size, 20);
  EXPECT_TRUE(d.bold);
  IFont* f100 = SFontPool::Instance().GetFont(d, 100);
  IFont* f150 = SFontPool::Instance().GetFont(d, 150);
  EXPECT_EQ(f100->Font().pixelSize(), 20);
  EXPECT_EQ(f150->Font().pixelSize(), 30);
  EXPECT_EQ(SFontPool::Instance().GetFont(d, 100), f100);  // made once
  // The layouts' default face resolves to the packaged CJK font.
  QFontInfo info(SFontPool::Instance().GetFont(L"face:微软雅黑", 100)->Font());
  EXPECT_EQ(info.family(), QString::fromWCharArray(kDefaultFontStandIn));
}

}  // namespace
