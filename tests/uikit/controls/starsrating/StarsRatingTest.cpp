#include <QPainter>

#include "platform/kit/skin/SSkinImgList.h"
#include "platform/kit/skin/SSkinPool.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/starsrating/SStarsRating.h"

using namespace SOUI;

namespace {

constexpr QRgb kUnlit = qRgb(255, 0, 0);
constexpr QRgb kLit = qRgb(0, 0, 255);
constexpr QRgb kBackground = qRgb(255, 255, 255);

// A one-state skin of one colour.
void AddSolidSkin(const std::wstring& name, QSize size, QRgb colour) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(colour);
  auto skin = AdoptRef(new SSkinImgList);
  skin->SetImage(AdoptRef(new IBitmap(img)));
  SSkinPoolMgr::Instance().GlobalPool()->AddSkin(name, CAutoRefPtr<ISkinObj>(skin.get()));
}

class StarsRatingTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterStarsRating(kit_test::App());
    AddSolidSkin(L"test_star", QSize(20, 10), kUnlit);
    AddSolidSkin(L"test_star_lit", QSize(20, 10), kLit);
  }
  // Five 20 × 10 stars 4 pixels apart at (10, 10) with no star lit.
  SStarsRating* MakeRow(const std::wstring& extra = L"") {
    Add(L"<starsrating name=\"stars\" pos=\"10,10\" starfore=\"test_star\" starchoose=\"test_star_lit\" "
        L"stargap=\"4\" starnums=\"5\" starchoosenums=\"0\" " + extra + L"/>");
    return Find<SStarsRating>(L"stars");
  }
  // The colour in the middle of star `index` (from 0) of the row made by MakeRow.
  QRgb StarColour(const QImage& img, int index) { return img.pixel(10 + index * 24 + 10, 15); }
  void MoveTo(SStarsRating* stars, int x) { stars->SSendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, 15)); }
};

TEST(StarsRatingHit, EachZoneTakesInTheGapAfterItsStar) {
  struct Case {
    int x, left, lit;
  };
  const Case cases[] = {
      {0, 0, 1}, {23, 0, 1}, {24, 0, 2}, {47, 0, 2}, {119, 0, 5}, {120, 0, 0}, {500, 0, 0},
      {-5, 0, 1},  // left of the row still falls in the first zone
      {33, 10, 1}, {34, 10, 2}, {129, 10, 5}, {130, 10, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SStarsRating::StarAt(c.x, c.left, 20, 4, 5), c.lit) << c.x << " from " << c.left;
  EXPECT_EQ(SStarsRating::StarAt(0, 0, 20, 4, 0), 0);
}

TEST_F(StarsRatingTest, LayoutAttributesSetTheRowAndItsSize) {
  Add(L"<starsRating name=\"stars\" pos=\"10,10\" starFore=\"test_star\" STARGAP=\"0x4\" starnums=\"0x5\" "
      L"starchoosenums=\"3\" margin=\"1,2,3,4\"/>");
  auto* stars = Find<SStarsRating>(L"stars");
  ASSERT_TRUE(stars);
  EXPECT_TRUE(stars->IsClass(L"window"));
  EXPECT_EQ(stars->GetStarNums(), 5);
  EXPECT_EQ(stars->GetStarChooseNums(), 3);
  EXPECT_EQ(stars->GetDesiredSize(-1, -1), CSize(5 * 20 + 4 * 4 + 1 + 3, 10 + 2 + 4));
  EXPECT_EQ(stars->GetWindowRect().Size(), CSize(120, 16));  // wrap content follows it

  EXPECT_EQ(stars->SetAttribute(L"starnums", L"0"), S_FALSE);  // no stars: an empty row
  EXPECT_EQ(stars->GetDesiredSize(-1, -1), CSize(1 + 3, 10 + 2 + 4));
  EXPECT_EQ(stars->SetAttribute(L"starnums", L"many"), S_FALSE);  // not a number: kept
  EXPECT_EQ(stars->GetStarNums(), 0);

  host.SetScale(200);  // the skin at the new scale is twice as large
  stars->SetAttribute(L"starnums", L"2");
  EXPECT_EQ(stars->GetDesiredSize(-1, -1).cx, 2 * 40 + 4 + 1 + 3);
}

TEST_F(StarsRatingTest, WithoutStarSkinItIsAPlainWindow) {
  Add(L"<starsrating name=\"stars\" pos=\"10,10,@50,@20\" starchoose=\"test_star_lit\" starnums=\"5\" starchoosenums=\"2\"/>");
  auto* stars = Find<SStarsRating>(L"stars");
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->GetDesiredSize(-1, -1), CSize(0, 0));
  for (int x : {12, 40, 55}) MoveTo(stars, x);
  EXPECT_EQ(stars->GetStarChooseNums(), 2);
  // The lit stars are still drawn.
  QImage img = Render();
  EXPECT_EQ(img.pixel(20, 15), kLit);
  EXPECT_EQ(img.pixel(45, 15), kLit);
  EXPECT_EQ(img.pixel(55, 15), kBackground);
}

TEST_F(StarsRatingTest, PointerLightsStarsUpToTheOneUnderItAndLeavingKeepsThem) {
  SStarsRating* stars = MakeRow();
  ASSERT_TRUE(stars);
  QImage img = Render();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StarColour(img, i), kUnlit) << i;
  EXPECT_EQ(img.pixel(10 + 20 + 2, 15), kBackground);  // the gap

  QTest::mouseMove(window, QPoint(10 + 2 * 24 + 5, 15));
  ASSERT_EVENTUALLY(stars->GetStarChooseNums() == 3);
  img = Render();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StarColour(img, i), i < 3 ? kLit : kUnlit) << i;

  QTest::mouseMove(window, QPoint(200, 200));  // out of the control
  QTest::qWait(50);
  EXPECT_EQ(stars->GetStarChooseNums(), 3);
  MoveTo(stars, 10 + 120);  // right of the last zone
  EXPECT_EQ(stars->GetStarChooseNums(), 3);
  MoveTo(stars, 10 + 23);
  EXPECT_EQ(stars->GetStarChooseNums(), 1);
}

TEST_F(StarsRatingTest, MoreLitThanStarsDrawsPastTheRow) {
  SStarsRating* stars = MakeRow(L"starnums=\"2\"");
  ASSERT_TRUE(stars);
  stars->SetAttribute(L"starchoosenums", L"4");
  stars->Move(CRect(10, 10, 200, 20));
  QImage img = Render();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(StarColour(img, i), kLit) << i;
  EXPECT_EQ(StarColour(img, 4), kBackground);
}

TEST_F(StarsRatingTest, ClickConfirmsWithTheControlsId) {
  SStarsRating* stars = MakeRow(L"id=\"IDOK\" cursor=\"hand\"");
  ASSERT_TRUE(stars);
  Click(QPoint(10 + 24 + 5, 15));
  ASSERT_EQ(host.Count(EventCmd::EventID), 1);
  EXPECT_EQ(stars->GetID(), IDOK);
  EXPECT_EQ(stars->GetStarChooseNums(), 2);
}

}  // namespace
