#include <QPainter>

#include <initializer_list>
#include <string>

#include "platform/kit/controls/basic/SButton.h"
#include "platform/kit/controls/basic/SCheckBox.h"
#include "platform/kit/controls/basic/SImageWnd.h"
#include "platform/kit/controls/basic/SSliderBar.h"
#include "platform/kit/controls/basic/SStatic.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/icon/icon_resource.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/kit/skin/SSkinColorRect.h"
#include "platform/kit/skin/SSkinImgList.h"
#include "platform/kit/skin/SSkinPool.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/icon/ico_file.h"
#include "tests/platform/kit/memory_res_provider.h"

using namespace SOUI;
using kit_test::ControlsTest;

namespace {

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// An image list of one 10 × 10 state a colour, under that name.
void AddColourSkin(const wchar_t* name, std::initializer_list<Qt::GlobalColor> states) {
  QImage img(10 * static_cast<int>(states.size()), 10, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&img);
  int x = 0;
  for (Qt::GlobalColor colour : states) painter.fillRect(x++ * 10, 0, 10, 10, colour);
  painter.end();
  auto skin = AdoptRef(new SSkinImgList);
  skin->SetImage(AdoptRef(new IBitmap(img)));
  skin->SetAttribute(L"states", std::to_wstring(states.size()), TRUE);
  SSkinPoolMgr::Instance().GlobalPool()->AddSkin(name, CAutoRefPtr<ISkinObj>(skin.get()));
}

// A two-state image list: red then blue.
void AddRedBlueSkin() { AddColourSkin(L"test_red_blue", {Qt::red, Qt::blue}); }

TEST_F(ControlsTest, ButtonsClickByMouseAndKeys) {
  Add(L"<button name=\"btn_ok\" pos=\"10,10,@100,@30\" text=\"OK\"/>"
      L"<imgbtn name=\"btn_img\" pos=\"120,10,@40,@30\" skin=\"test_red_blue\"/>"
      L"<link name=\"lnk\" pos=\"10,60,@80,@20\" text=\"more\"/>");
  AddRedBlueSkin();
  auto* ok = Find<SButton>(L"btn_ok");
  ASSERT_TRUE(ok && Find<SImageButton>(L"btn_img") && Find<SLink>(L"lnk"));
  EXPECT_EQ(ok->GetWindowRect(), CRect(10, 10, 110, 40));

  QImage img = Render();
  EXPECT_EQ(img.pixel(12, 12), Rgb(DefaultButtonFace(0)));
  EXPECT_EQ(img.pixel(10, 20), Rgb(kDefaultFrameColor));
  EXPECT_EQ(img.pixel(125, 15), qRgb(255, 0, 0));  // the skin's first state

  Click(QPoint(50, 25));
  EXPECT_EQ(host.Count(EventCmd::EventID, L"btn_ok"), 1);
  // Pressed inside, released outside: no command.
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 25));
  QTest::mouseMove(window, QPoint(200, 150));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_EQ(host.Count(EventCmd::EventID, L"btn_ok"), 1);

  Focus(ok);
  QTest::keyClick(window, Qt::Key_Space);
  QTest::keyClick(window, Qt::Key_Return);
  EXPECT_EQ(host.Count(EventCmd::EventID, L"btn_ok"), 3);

  Click(QPoint(140, 25));
  EXPECT_EQ(host.Count(EventCmd::EventID, L"btn_img"), 1);
  Click(QPoint(30, 70));
  EXPECT_EQ(host.Count(EventCmd::EventID, L"lnk"), 1);
  EXPECT_EQ(Find<SLink>(L"lnk")->GetWidget()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ControlsTest, AFourStateCheckSkinDrawsItsCheckedStatesSecond) {
  // unchecked, unchecked under the mouse, checked, checked under the mouse
  AddColourSkin(L"test_four_checks", {Qt::red, Qt::green, Qt::blue, Qt::yellow});
  Add(L"<check name=\"chk\" pos=\"10,10,@120,@20\" text=\"remember\" skin=\"test_four_checks\"/>");
  auto* chk = Find<SCheckBox>(L"chk");
  ASSERT_NE(chk, nullptr);
  const CRect box = chk->GetBoxRect();
  const QPoint mid((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  // The pointer may rest over the box: either state of each pair will do.
  const QRgb unchecked = Render().pixel(mid);
  EXPECT_TRUE(unchecked == qRgb(255, 0, 0) || unchecked == qRgb(0, 255, 0)) << std::hex << unchecked;
  chk->SetCheck(true);
  const QRgb checked = Render().pixel(mid);
  EXPECT_TRUE(checked == qRgb(0, 0, 255) || checked == qRgb(255, 255, 0)) << std::hex << checked;
}

TEST_F(ControlsTest, ChecksToggleAndRadiosActAsGroups) {
  Add(L"<check name=\"chk\" pos=\"10,10,@120,@20\" text=\"remember\"/>"
      L"<div name=\"group1\" pos=\"10,40,@300,@30\">"
      L"  <radio name=\"rdo_a\" pos=\"0,0,@100,@20\" text=\"A\" check=\"1\"/>"
      L"  <radio name=\"rdo_b\" pos=\"100,0,@100,@20\" text=\"B\"/>"
      L"</div>"
      L"<div name=\"group2\" pos=\"10,80,@300,@30\">"
      L"  <radio name=\"rdo_c\" pos=\"0,0,@100,@20\" text=\"C\" check=\"1\"/>"
      L"</div>");
  auto* chk = Find<SCheckBox>(L"chk");
  auto* a = Find<SRadioBox>(L"rdo_a");
  auto* b = Find<SRadioBox>(L"rdo_b");
  auto* c = Find<SRadioBox>(L"rdo_c");
  ASSERT_TRUE(chk && a && b && c);

  CRect box = chk->GetBoxRect();
  EXPECT_EQ(box.Width(), kDefaultBoxSize);
  EXPECT_EQ(box.left, 10);
  QPoint mid((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  EXPECT_EQ(Render().pixel(mid), qRgb(255, 255, 255));

  Click(QPoint(60, 20));
  EXPECT_TRUE(chk->IsChecked());
  EXPECT_EQ(Render().pixel(mid), Rgb(kDefaultMarkColor));
  EXPECT_EQ(host.Count(EventCmd::EventID, L"chk"), 1);
  Focus(chk);
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_FALSE(chk->IsChecked());

  Click(Centre(b));
  EXPECT_TRUE(b->IsChecked());
  EXPECT_FALSE(a->IsChecked());
  EXPECT_TRUE(c->IsChecked());  // another parent, another group
  Click(Centre(b));
  EXPECT_TRUE(b->IsChecked());  // a checked radio stays checked
  EXPECT_EQ(host.Count(EventCmd::EventID, L"rdo_b"), 2);
  Click(Centre(a));
  EXPECT_TRUE(a->IsChecked());
  EXPECT_FALSE(b->IsChecked());
  // The arrows walk the group.
  Focus(a);
  QTest::keyClick(window, Qt::Key_Right);
  EXPECT_TRUE(b->IsChecked());
  EXPECT_FALSE(a->IsChecked());
  EXPECT_TRUE(b->IsFocused());
  QTest::keyClick(window, Qt::Key_Right);  // the last of its group
  EXPECT_TRUE(b->IsChecked());
  EXPECT_TRUE(c->IsChecked());
}

TEST_F(ControlsTest, ColourRailsKeepTheirThicknessAndIconsComeFromIconResourcesAtTheirSize) {
  // Colour skins have no size of their own.
  for (const auto& [name, colour] : {std::pair{L"test_green_rail", L"#00FF00"}, std::pair{L"test_blue_fill", L"#0000FF"}}) {
    auto skin = AdoptRef(new SSkinColorRect);
    skin->SetAttribute(L"normal", colour, TRUE);
    SSkinPoolMgr::Instance().GlobalPool()->AddSkin(name, CAutoRefPtr<ISkinObj>(skin.get()));
  }
  auto icons = std::make_shared<kit_test::MemoryResProvider>();
  icons->Add(kIconResType, L"ICON_TEST", kit_test::MakeIcoFile({{16, Qt::red}, {32, Qt::green}}));
  SResProviderMgr::Current()->AddResProvider(icons);
  Add(L"<sliderbar name=\"sld\" pos=\"10,10,@100,@20\" value=\"50\" bkgndSkin=\"test_green_rail\" "
      L"posSkin=\"test_blue_fill\"/>"
      L"<icon name=\"logo\" pos=\"150,10\" src=\"ICON_TEST:29\"/>");
  auto* slider = Find<SSliderBar>(L"sld");
  auto* logo = Find<SIconWnd>(L"logo");
  ASSERT_TRUE(slider && logo);
  EXPECT_EQ(slider->GetPartRect(SSliderBar::SC_RAIL).Height(), kDefaultRailThickness);
  ASSERT_TRUE(logo->GetIcon());
  EXPECT_EQ(logo->GetIcon()->Size(), CSize(29, 29));

  QImage img = Render();
  EXPECT_EQ(img.pixel(15, 20), qRgb(0, 0, 255));  // filled part of the rail
  EXPECT_EQ(img.pixel(105, 20), qRgb(0, 255, 0));  // the rest
  EXPECT_EQ(img.pixel(164, 24), qRgb(0, 255, 0));  // the 32 px picture, made smaller
  SResProviderMgr::Current()->RemoveResProvider(icons.get());
}

TEST_F(ControlsTest, ImagesDrawTheirStateAndKeepAspect) {
  AddRedBlueSkin();
  Add(L"<img name=\"img_one\" pos=\"10,10,@40,@20\" skin=\"test_red_blue\" iconIndex=\"1\"/>"
      L"<img name=\"img_fit\" pos=\"60,10,@40,@20\" skin=\"test_red_blue\" keepAspect=\"1\"/>"
      L"<icon name=\"ico\" pos=\"110,10,@30,@30\"/>"
      L"<text name=\"txt\" pos=\"10,50\" text=\"some label\"/>");
  auto* fit = Find<SImageWnd>(L"img_fit");
  auto* ico = Find<SIconWnd>(L"ico");
  ASSERT_TRUE(Find<SImageWnd>(L"img_one") && fit && ico && Find<SStatic>(L"txt"));
  QImage green(6, 6, QImage::Format_ARGB32_Premultiplied);
  green.fill(Qt::green);
  ico->SetIcon(AdoptRef(new IBitmap(green)));

  QImage img = Render();
  EXPECT_EQ(img.pixel(12, 12), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(48, 28), qRgb(0, 0, 255));  // stretched over the whole window
  // 10 × 10 fitted into 40 × 20: a centred 20 × 20 square.
  EXPECT_EQ(fit->PictureRect(fit->GetClientRect(), CSize(10, 10)), CRect(70, 10, 90, 30));
  EXPECT_EQ(img.pixel(75, 20), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(62, 20), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(112, 12), qRgb(0, 255, 0));
  EXPECT_EQ(img.pixel(118, 12), qRgb(255, 255, 255));  // the icon keeps its own size
  // A label without a size takes its text's.
  CRect rc = Find<SStatic>(L"txt")->GetWindowRect();
  EXPECT_GT(rc.Width(), 30);
  EXPECT_GT(rc.Height(), 8);
}

TEST_F(ControlsTest, ProgressFillsItsShareOfTheRail) {
  Add(L"<progress name=\"prg\" pos=\"10,10,@200,@10\" value=\"25\"/>"
      L"<progress name=\"prg_v\" pos=\"250,10,@10,@100\" vertical=\"1\" min=\"0\" max=\"10\" value=\"5\"/>");
  auto* prg = Find<SProgress>(L"prg");
  ASSERT_TRUE(prg);
  QImage img = Render();
  EXPECT_EQ(img.pixel(20, 15), Rgb(kDefaultPosColor));
  EXPECT_EQ(img.pixel(100, 15), Rgb(kDefaultRailColor));
  EXPECT_EQ(img.pixel(255, 100), Rgb(kDefaultPosColor));
  EXPECT_EQ(img.pixel(255, 20), Rgb(kDefaultRailColor));
  prg->SetValue(500);  // kept inside the range
  EXPECT_EQ(prg->GetValue(), 100);
  EXPECT_EQ(Render().pixel(200, 15), Rgb(kDefaultPosColor));
}

TEST_F(ControlsTest, SliderDragAndKeysRaiseThePosition) {
  Add(L"<sliderbar name=\"slider_volume\" pos=\"10,10,@200,@20\" min=\"0\" max=\"100\" value=\"0\"/>");
  auto* slider = Find<SSliderBar>(L"slider_volume");
  ASSERT_TRUE(slider);
  std::vector<int> positions;
  slider->subscribeEvent(EventSliderPos::EventID, [&](EventArgs* e) {
    positions.push_back(static_cast<EventSliderPos*>(e)->nPos);
    return false;  // let it reach the host too
  });
  CRect thumb = slider->GetPartRect(SSliderBar::SC_THUMB);
  QPoint start((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  EXPECT_EQ(slider->HitTest(CPoint(start.x(), start.y())), SSliderBar::SC_THUMB);
  EXPECT_EQ(Render().pixel(start), Rgb(kDefaultThumbColor));

  QTest::mouseMove(window, start);
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  QTest::mouseMove(window, QPoint(60, 20));
  QTest::mouseMove(window, QPoint(110, 25));
  QTest::mouseMove(window, QPoint(400, 25));  // past the end: the end
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(400, 25));
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions[0], 25);
  EXPECT_EQ(positions[1], 50);
  EXPECT_EQ(positions[2], 100);
  EXPECT_EQ(slider->GetValue(), 100);
  EXPECT_EQ(host.Count(EventSliderPos::EventID, L"slider_volume"), 3);

  Focus(slider);
  QTest::keyClick(window, Qt::Key_Left);
  EXPECT_EQ(slider->GetValue(), 99);
  QTest::keyClick(window, Qt::Key_Home);
  EXPECT_EQ(slider->GetValue(), 0);
  EXPECT_EQ(positions.back(), 0);
  // A press on the rail moves there at once.
  Click(QPoint(160, 20));
  EXPECT_EQ(slider->GetValue(), 75);
}

}  // namespace
