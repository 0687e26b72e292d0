#include <QTest>

#include "platform/kit/controls/basic/stock_events.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/header2/SHeaderCtrlEx.h"

using namespace SOUI;

namespace {

constexpr const wchar_t* kFileListHeader =
    L"<header2 name=\"hdr\" pos=\"0,0,-0,@30\" matchParent=\"1\" fixWidth=\"0\" sortHeader=\"0\""
    L" itemSwapEnable=\"0\" dividerSkin=\"line\" dividerRight=\"1\">"
    L"<items><item width=\"250\">  视频名称\r\n</item><item width=\"100\">时长</item>"
    L"<item width=\"100\">大小</item><item width=\"170\">日期</item><item width=\"100\">操作</item></items>"
    L"</header2>";

class HeaderCtrlExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterHeaderCtrlEx(kit_test::App());
  }
  SHeaderCtrlEx* Make(const std::wstring& xml) {
    Add(xml);
    return Find<SHeaderCtrlEx>(L"hdr");
  }
  static std::vector<int> Widths(SHeaderCtrlEx* hdr) {
    std::vector<int> w;
    for (int i = 0; i < hdr->GetItemCount(); ++i) w.push_back(hdr->GetItemWidth(i));
    return w;
  }
  // Presses on `x` of the header's middle, drags by `dx` and releases.
  void DragAt(int x, int dx) {
    QTest::mouseMove(window, {x, 15});
    QTest::mousePress(window, Qt::LeftButton, {}, {x, 15});
    QTest::mouseMove(window, {x + dx, 15});
    QTest::mouseRelease(window, Qt::LeftButton, {}, {x + dx, 15});
  }
};

TEST_F(HeaderCtrlExTest, MatchParentFillsTheWidthAtEverySize) {
  SHeaderCtrlEx* hdr = Make(kFileListHeader);
  ASSERT_NE(hdr, nullptr);
  EXPECT_TRUE(hdr->IsClass(L"header"));
  EXPECT_TRUE(hdr->IsClass(L"window"));
  EXPECT_EQ(hdr->GetWeights(), (std::vector<int>{250, 100, 100, 170, 100}));
  SHDITEM first;
  ASSERT_TRUE(hdr->GetItem(0, &first));
  EXPECT_EQ(first.text, L"视频名称");

  host.fired.clear();
  hdr->Move(CRect(0, 0, 800, 30));
  EXPECT_EQ(Widths(hdr), (std::vector<int>{279, 111, 111, 188, 111}));
  // The list under the header hears of every width that changed, and of none when none did.
  EXPECT_EQ(host.Count(EventHeaderItemChanged::EventID), 5);
  hdr->Move(CRect(0, 0, 800, 30));
  EXPECT_EQ(host.Count(EventHeaderItemChanged::EventID), 5);
  for (int width : {320, 333, 1}) {
    hdr->Move(CRect(0, 0, width, 30));
    EXPECT_EQ(hdr->GetTotalWidth(), width) << width;
  }
}

TEST_F(HeaderCtrlExTest, MatchParentForbidsDraggingBordersWhateverTheLayoutSays) {
  SHeaderCtrlEx* hdr = Make(kFileListHeader);
  const std::vector<int> before = Widths(hdr);
  const int border = hdr->GetItemRect(0).right;
  host.fired.clear();
  DragAt(border, 40);
  EXPECT_EQ(Widths(hdr), before);
  EXPECT_EQ(host.Count(EventHeaderItemChanged::EventID), 0);
}

TEST_F(HeaderCtrlExTest, WithoutMatchParentTheLayoutWidthsStayAndBordersDrag) {
  SHeaderCtrlEx* hdr = Make(
      L"<header2 name=\"hdr\" pos=\"0,0,-0,@30\" fixWidth=\"0\">"
      L"<items><item width=\"60\">a</item><item>b</item></items></header2>");
  EXPECT_TRUE(hdr->GetWeights().empty());
  EXPECT_EQ(Widths(hdr), (std::vector<int>{60, 50}));
  DragAt(60, 20);
  EXPECT_EQ(hdr->GetItemWidth(0), 80);
}

TEST_F(HeaderCtrlExTest, DividerRightIsFalseOnlyForZeroOrFalse) {
  SHeaderCtrlEx* hdr = Make(L"<header2 name=\"hdr\"/>");
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"FALSE", false}, {L"False", false}, {L"0", false}, {L"no", true}, {L"1", true}, {L"", true}};
  for (const auto& [text, want] : cases) {
    hdr->SetAttribute(L"dividerRight", text);
    EXPECT_EQ(hdr->IsDividerRight(), want) << text;
  }
}

TEST_F(HeaderCtrlExTest, DividersSitBetweenItemsAndAfterTheLastOnlyWhenAsked) {
  SHeaderCtrlEx* hdr = Make(
      L"<header2 name=\"hdr\" pos=\"0,0,@300,@30\" matchParent=\"1\" dividerSkin=\"red_line\">"
      L"<items><item width=\"1\"/><item width=\"1\"/><item width=\"1\"/></items></header2>");
  ASSERT_EQ(Widths(hdr), (std::vector<int>{100, 100, 100}));
  const QRgb red = qRgb(255, 0, 0);
  QImage img = Render();
  EXPECT_NE(img.pixel(0, 15), red);  // none before the first item
  EXPECT_EQ(img.pixel(100, 15), red);
  EXPECT_NE(img.pixel(101, 15), red);  // one pixel wide
  EXPECT_EQ(img.pixel(200, 15), red);
  EXPECT_NE(img.pixel(299, 15), red);

  hdr->SetAttribute(L"dividerRight", L"1");
  img = Render();
  EXPECT_EQ(img.pixel(299, 15), red);
  EXPECT_NE(img.pixel(298, 15), red);
}

}  // namespace
