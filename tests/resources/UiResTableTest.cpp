#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QString>

#include <string>

#include "platform/kit/res/SResProviderPE.h"
#include "resources/uires.h"

using namespace SOUI;

namespace {

TEST(ProgramResourceNames, EveryNameIsCompiledInAsTheCodeSpellsIt) {
  SResProviderPE provider;
  provider.Init(nullptr);
  ASSERT_GT(std::size(kUiResAll), 0u);
  for (const wchar_t* address : kUiResAll) {
    const std::wstring text(address);
    const size_t colon = text.find(L':');
    ASSERT_NE(colon, std::wstring::npos) << text;
    EXPECT_FALSE(provider.GetRawBuffer(text.substr(0, colon), text.substr(colon + 1)).isEmpty()) << text;
  }
  // Members and the list are the same names.
  EXPECT_EQ(std::wstring(UIRES.LAYOUTGLOBAL.XML_TIP), L"LAYOUTGLOBAL:XML_TIP");
}

TEST(ProgramResourceNames, TheLogoIconHoldsEverySizeItIsShownAt) {
  SResProviderPE provider;
  provider.Init(nullptr);
  QByteArray data = provider.GetRawBuffer(L"ICON", L"ICON_LOGO");
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "ico");
  ASSERT_EQ(reader.imageCount(), 7);
  const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
  for (int i = 0; i < 7; ++i) {
    const int size = sizes[i];
    ASSERT_TRUE(reader.jumpToImage(i));
    const QImage picture = reader.read();
    ASSERT_EQ(picture.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << size << ": the corner is see-through";
    EXPECT_EQ(picture.pixel(size / 2, size / 2), qRgb(0xF2, 0x50, 0x50)) << size << ": the red dot in the middle";
  }
}

}  // namespace
