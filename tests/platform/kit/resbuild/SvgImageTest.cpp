#include <gtest/gtest.h>

#include <QImage>

#include "platform/kit/res/SResProviderPE.h"

using namespace SOUI;

namespace {

TEST(SvgImageTest, HandWrittenSvgIsCompiledInAsAnImageResource) {
  SResProviderPE provider;
  provider.Init(nullptr);
  QByteArray png = provider.GetRawBuffer(L"PNG_TEST", L"swatch");
  ASSERT_FALSE(png.isEmpty());
  QImage img;
  ASSERT_TRUE(img.loadFromData(png));
  ASSERT_EQ(img.size(), QSize(8, 4));
  img = img.convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(img.pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(qBlue(img.pixel(6, 2)), 255);
  EXPECT_NEAR(qAlpha(img.pixel(6, 2)), 128, 1);
}

}  // namespace
