#include <gtest/gtest.h>

#include <memory>

#include "platform/kit/icon/icon_resource.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "tests/platform/kit/icon/ico_file.h"
#include "tests/platform/kit/memory_res_provider.h"

namespace {

using SOUI::LoadIconResource;

class IconResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    provider->Add(SOUI::kIconResType, L"ICON_LOGO",
                  kit_test::MakeIcoFile({{16, Qt::red}, {24, Qt::green}, {48, Qt::blue}}));
    provider->Add(SOUI::kIconResType, L"icon_broken", QByteArray("not an image"));
    resources.AddResProvider(provider);
  }

  SOUI::SResProviderMgr resources;
  std::shared_ptr<kit_test::MemoryResProvider> provider = std::make_shared<kit_test::MemoryResProvider>();
};

TEST_F(IconResourceTest, TakesThePictureThatNeedsTheLeastEnlarging) {
  struct Case {
    int size;
    QRgb colour;  // which of the file's pictures was taken
  };
  const Case cases[] = {
      {16, qRgb(255, 0, 0)},  {20, qRgb(0, 255, 0)}, {24, qRgb(0, 255, 0)},
      {30, qRgb(0, 0, 255)},  {36, qRgb(0, 0, 255)}, {64, qRgb(0, 0, 255)},  // larger than all: the largest
      {8, qRgb(255, 0, 0)},
  };
  for (const Case& c : cases) {
    auto icon = LoadIconResource(L"icon_logo", c.size);
    ASSERT_TRUE(icon) << c.size;
    EXPECT_EQ(icon->Size(), SOUI::CSize(c.size, c.size)) << c.size;
    EXPECT_EQ(icon->Image().pixel(c.size / 2, c.size / 2), c.colour) << c.size;
  }
}

TEST_F(IconResourceTest, WithoutASizeTheFirstPictureKeepsItsOwnSize) {
  for (int size : {0, -5}) {
    auto icon = LoadIconResource(L"ICON_LOGO", size);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Size(), SOUI::CSize(16, 16));
  }
}

TEST_F(IconResourceTest, MissingOrUndecodableResourceGivesNoIcon) {
  EXPECT_FALSE(LoadIconResource(L"ICON_NONE", 24));
  EXPECT_FALSE(LoadIconResource(L"icon_broken", 24));
}

}  // namespace
