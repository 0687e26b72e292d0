#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/skin/SSkinImgList.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;

// A 12 × 12 frame image: red 4 × 4 corners, green edges, a blue middle.
void AddFrameSkin() {
  QImage img(12, 12, QImage::Format_ARGB32_Premultiplied);
  img.fill(kBlue);
  QPainter p(&img);
  p.fillRect(4, 0, 4, 12, QColor(kGreen));
  p.fillRect(0, 4, 12, 4, QColor(kGreen));
  p.fillRect(4, 4, 4, 4, QColor(kBlue));
  for (int x : {0, 8})
    for (int y : {0, 8}) p.fillRect(x, y, 4, 4, QColor(kRed));
  p.end();
  auto skin = AdoptRef(new SSkinImgFrame);
  skin->SetImage(AdoptRef(new IBitmap(img)));
  skin->SetAttribute(L"margin", L"4,4,4,4", TRUE);
  skin->SetName(L"test_frame");
  SSkinPoolMgr::Instance().GlobalPool()->AddSkin(L"test_frame", CAutoRefPtr<ISkinObj>(skin.get()));
}

QImage Render(SHostWnd& host) {
  host.UpdateLayout();
  return host.GetNativeWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(HostPaintTest, NineGridTextAndClipping) {
  kit_test::App();
  AddFrameSkin();
  SHostWnd host(L"LAYOUT:paint_host");
  ASSERT_NE(host.Create(nullptr), nullptr);
  host.ShowWindow(SW_SHOWNOACTIVATE);
  QImage img = Render(host);
  ASSERT_EQ(img.size(), QSize(100, 80));

  // The frame at (10,10)-(50,40): corners keep 4 px, edges and middle stretch.
  const std::pair<QPoint, QRgb> frame[] = {
      {{10, 10}, kRed},   {{13, 13}, kRed},  {{46, 36}, kRed},   {{49, 39}, kRed},  {{30, 10}, kGreen},
      {{30, 39}, kGreen}, {{10, 25}, kGreen}, {{49, 25}, kGreen}, {{30, 25}, kBlue}, {{14, 14}, kBlue},
      {{9, 9}, kWhite},   {{50, 40}, kWhite},
  };
  for (const auto& [pt, rgb] : frame) EXPECT_EQ(img.pixel(pt), rgb) << pt.x() << "," << pt.y();

  // The text draws dark pixels inside its window only.
  int inside = 0, outside = 0;
  for (int y = 5; y < 45; ++y) {
    for (int x = 55; x < 100; ++x) {
      bool dark = qRed(img.pixel(x, y)) < 128;
      bool in = x >= 60 && x < 96 && y >= 10 && y < 40;
      (in ? inside : outside) += dark ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);

  // A child reaching past its parent is cut at the parent's edge.
  EXPECT_EQ(img.pixel(15, 55), kBlue);
  EXPECT_EQ(img.pixel(25, 65), kRed);
  EXPECT_EQ(img.pixel(35, 65), kWhite);
  EXPECT_EQ(img.pixel(25, 75), kWhite);

  // Round corners clip the background.
  EXPECT_EQ(img.pixel(70, 60), kGreen);
  EXPECT_EQ(img.pixel(60, 50), kWhite);
  EXPECT_EQ(img.pixel(79, 69), kWhite);
}

TEST(HostPaintTest, TranslucentHostKeepsPerPixelAlpha) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:translucent_host");
  ASSERT_NE(host.Create(nullptr), nullptr);
  EXPECT_TRUE(host.IsTranslucent());
  host.ShowWindow(SW_SHOWNOACTIVATE);
  QImage img = Render(host);
  QRgb half = img.pixel(5, 5);
  EXPECT_NEAR(qAlpha(half), 0x80, 1);
  EXPECT_EQ(qRed(half), 255);
  EXPECT_EQ(qGreen(half), 0);
  EXPECT_EQ(qAlpha(img.pixel(30, 5)), 0);
}

TEST(HostLayoutTest, AutoSizedHostFollowsItsContent) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:auto_size");
  ASSERT_NE(host.Create(nullptr), nullptr);
  EXPECT_EQ(host.GetClientRect(), CRect(0, 0, 60, 40));
  SWindow* b = host.FindChildByName(L"b");
  b->GetLayoutParamPtr()->SetAttribute(L"width", L"80");
  b->RequestRelayout();
  host.UpdateLayout();
  EXPECT_EQ(host.GetClientRect(), CRect(0, 0, 90, 40));
  EXPECT_EQ(b->GetWindowRect(), CRect(5, 25, 85, 35));
}

}  // namespace

namespace {

TEST(HostPaintTest, TheLayoutsOwnSkinsAndStylesLastAsLongAsTheWindow) {
  kit_test::App();
  {
    SHostWnd host(L"LAYOUT:pools_host");
    ASSERT_NE(host.Create(nullptr), nullptr);
    host.ShowWindow(SW_SHOWNOACTIVATE);
    QImage img = Render(host);
    EXPECT_EQ(img.pixel(10, 10), kGreen);
    EXPECT_EQ(img.pixel(30, 10), kBlue);
    EXPECT_NE(SStylePoolMgr::Instance().GetStyle(L"local_cls"), nullptr);
  }
  EXPECT_EQ(SStylePoolMgr::Instance().GetStyle(L"local_cls"), nullptr);
  EXPECT_EQ(GetBuiltinSkin(L"local_skin", 100), nullptr);
}

}  // namespace

namespace {

// Layouts that look alike name one resource of shared skins and classes in their sections: a
// window takes them into its own pools before its own entries, which replace a shared one of the
// same name. A shared resource that is missing leaves the layout's own entries.
TEST(HostPaintTest, ALayoutTakesTheSkinsAndClassesItsSectionsShareBeforeItsOwn) {
  kit_test::App();
  const struct {
    const wchar_t* layout;
    QPoint at;
    QRgb colour;
    const char* what;
  } cases[] = {
      {L"LAYOUT:shared_pools_host", {10, 10}, kBlue, "the shared skin"},
      {L"LAYOUT:shared_pools_host", {30, 10}, kGreen, "the shared class"},
      {L"LAYOUT:shared_pools_host", {50, 10}, kGreen, "the layout's own skin of a shared name"},
      {L"LAYOUT:lost_shared_host", {10, 10}, kBlue, "the layout's own skin beside a missing shared resource"},
  };
  for (const auto& c : cases) {
    SHostWnd host(c.layout);
    ASSERT_NE(host.Create(nullptr), nullptr) << c.what;
    host.ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_EQ(Render(host).pixel(c.at), c.colour) << c.what;
  }
  EXPECT_EQ(GetBuiltinSkin(L"shared_skin", 100), nullptr) << "the shared skins were the window's";
  EXPECT_EQ(SStylePoolMgr::Instance().GetStyle(L"shared_cls"), nullptr);
}

}  // namespace
