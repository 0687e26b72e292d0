#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <QWindow>

#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/windows.h"
#include "platform/kit/skin/SNamedValue.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

TEST(HostAttributesTest, TitleIconsMinimumSizeAndFades) {
  kit_test::App();
  pugi::xml_document strings;
  ASSERT_TRUE(strings.load_string(R"(<string><s name="title" value="Recorder"/></string>)"));
  SNamedString::Instance().Init(strings.document_element());
  SLayoutSize::setDefUnit(SLayoutSize::px);

  SHostWnd host(L"LAYOUT:attrs_host");
  ASSERT_NE(host.Create(nullptr), nullptr);
  EXPECT_EQ(host.GetWindowText(), L"Recorder");
  EXPECT_FALSE(host.GetNativeWidget()->windowIcon().isNull());
  EXPECT_EQ(host.GetMinSize(100), CSize(60, 30));
  EXPECT_EQ(host.GetMinSize(150), CSize(90, 45));

  host.ShowWindow(SW_SHOW);
  EXPECT_NEAR(host.GetNativeWidget()->windowOpacity(), 200 / 255.0, 0.01);
  host.ShowWindow(SW_HIDE);
  EXPECT_TRUE(host.AnimateHostWindow(40, AW_BLEND));
  EXPECT_TRUE(host.IsWindowVisible());
  ASSERT_EVENTUALLY_WITHIN(std::abs(host.GetNativeWidget()->windowOpacity() - 200 / 255.0) < 0.01, 10000);
  EXPECT_TRUE(host.AnimateHostWindow(40, AW_BLEND | AW_HIDE));
  ASSERT_EVENTUALLY_WITHIN(!host.IsWindowVisible(), 10000);
  EXPECT_FALSE(host.AnimateHostWindow(40, 0));
}

}  // namespace

namespace {

TEST(HostAttributesTest, AFixedSizeOnABuiltHostStopsItFollowingItsContentThatWay) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:auto_size");
  ASSERT_NE(host.Create(nullptr), nullptr);
  ASSERT_EQ(host.GetClientRect(), CRect(0, 0, 60, 40));
  EXPECT_EQ(host.SetHostAttribute(L"Width", L"60"), S_OK);
  EXPECT_EQ(host.SetHostAttribute(L"title", L"other"), E_NOTIMPL);
  EXPECT_EQ(host.GetWindowText(), L"auto");
  EXPECT_TRUE(host.IsAutoSize());  // the height still follows

  SWindow* b = host.FindChildByName(L"b");
  b->GetLayoutParamPtr()->SetAttribute(L"size", L"80,30");
  b->RequestRelayout();
  host.UpdateLayout();
  EXPECT_EQ(host.GetClientRect(), CRect(0, 0, 60, 60));

  EXPECT_EQ(host.SetHostAttribute(L"height", L"60"), S_OK);
  EXPECT_FALSE(host.IsAutoSize());
  b->GetLayoutParamPtr()->SetAttribute(L"size", L"10,50");
  b->RequestRelayout();
  host.UpdateLayout();
  EXPECT_EQ(host.GetClientRect(), CRect(0, 0, 60, 60));
  EXPECT_EQ(b->GetWindowRect(), CRect(5, 25, 15, 75));
}

TEST(HostAttributesTest, WindowCommandsAndTheResizeBand) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:attrs_host");
  ASSERT_NE(host.Create(nullptr), nullptr);
  host.ShowWindow(SW_SHOW);
  host.UpdateLayout();
  QWindow* w = host.GetNativeWidget()->windowHandle();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

  int clicks = 0;
  host.FindChildByName(L"body")->subscribeEvent(EventCmd::EventID, [&](EventArgs*) { return ++clicks, true; });
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 20));  // in the band: resizing, not a click
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(40, 38));
  EXPECT_EQ(clicks, 1);

  host.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(host.IsIconic());
  host.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(host.IsIconic());
  HWND hwnd = host.m_hWnd;
  host.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_EVENTUALLY(!IsWindow(hwnd));
}

}  // namespace

namespace {

TEST(HostAttributesTest, CursorsByNameAndFromResources) {
  kit_test::App();
  SWindow root;
  SWindow* pen = root.CreateChildren(L"<window cursor=\"cursor:PEN\"/>");
  SWindow* hand = root.CreateChildren(L"<window cursor=\"Hand\"/>");
  SWindow* missing = root.CreateChildren(L"<window cursor=\"CURSOR:nothing\"/>");
  EXPECT_EQ(pen->GetWidget()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(hand->GetWidget()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(missing->GetWidget()->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace

namespace {

TEST(ApplicationRunTest, RunEndsWhenTheMainWindowIsDestroyed) {
  SApplication* app = kit_test::App();
  SHostWnd main(L"LAYOUT:tip_host");
  ASSERT_NE(main.Create(nullptr), nullptr);
  PostMessageW(main.m_hWnd, WM_CLOSE, 0, 0);  // a host window's close destroys it
  EXPECT_EQ(app->Run(main.m_hWnd), 0);
  EXPECT_EQ(main.m_hWnd, nullptr);
  EXPECT_EQ(app->GetMainWnd(), nullptr);
}

}  // namespace
