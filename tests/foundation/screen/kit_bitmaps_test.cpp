#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "foundation/screen/kit_bitmaps.h"

TEST(KitBitmaps, RoundTripKeepsTranslucentColours) {
  // Premultiplied B, G, R, A: opaque blue, half-transparent red, transparent.
  const BYTE pixels[] = {0xFF, 0, 0, 0xFF, 0, 0, 0x80, 0x80, 0, 0, 0, 0};
  auto kit = SouiBitmapFromPixels(pixels, 3, 1);
  ASSERT_TRUE(kit);
  EXPECT_EQ(kit->Width(), 3);

  kit->AddRef();  // the conversion releases the reference it is given
  GpBitmap* bitmap = CreateGdipBitmapFromSoui(kit.get());
  ASSERT_NE(bitmap, nullptr);
  Gdiplus::PixelFormat format = 0;
  GdipGetImagePixelFormat(bitmap, &format);
  EXPECT_EQ(format, PixelFormat32bppARGB);
  ARGB colour = 0;
  GdipBitmapGetPixel(bitmap, 0, 0, &colour);
  EXPECT_EQ(colour, 0xFF0000FFu);
  GdipBitmapGetPixel(bitmap, 1, 0, &colour);
  EXPECT_EQ(colour, 0x80FF0000u);

  auto back = CreateSouiBitmapFromGdip(bitmap);
  ASSERT_TRUE(back);
  const QImage image = back->Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(image.pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(reinterpret_cast<const quint32*>(image.constScanLine(0))[1], 0x80800000u);
  GdipDisposeImage(bitmap);
  EXPECT_EQ(CreateGdipBitmapFromSoui(nullptr), nullptr);
  EXPECT_FALSE(CreateSouiBitmapFromGdip(nullptr));
}

TEST(KitBitmaps, FromEncodedBytes) {
  QImage source(4, 2, QImage::Format_ARGB32);
  source.fill(QColor(1, 2, 3));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  source.save(&buffer, "PNG");
  auto kit = SouiBitmapFromMemory(png.constData(), static_cast<size_t>(png.size()));
  ASSERT_TRUE(kit);
  EXPECT_EQ(kit->Size(), SOUI::CSize(4, 2));
  EXPECT_EQ(kit->Image().pixel(3, 1), 0xFF010203u);
  EXPECT_FALSE(SouiBitmapFromMemory("junk", 4));
}
