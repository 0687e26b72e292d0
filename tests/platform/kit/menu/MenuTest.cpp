#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/menu/SMenuPopup.h"
#include "platform/kit/skin/SSkinImgList.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

void Later(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

// Clicks the middle of the row of `id` in the menu being tracked.
void ClickItem(SMenuEx& menu, int id) {
  SMenuPopup* popup = menu.GetPopup();
  ASSERT_NE(popup, nullptr);
  QWindow* w = popup->GetNativeWidget()->windowHandle();
  ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
  SWindow* row = popup->FindItem(id);
  ASSERT_NE(row, nullptr);
  CPoint c = row->GetWindowRect().CenterPoint();
  QTest::mouseMove(w, QPoint(c.x, c.y));
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(c.x, c.y));
}

class CommandHost : public SHostWnd {
 public:
  std::vector<WPARAM> commands;
  BOOL ProcessWindowMessage(HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& r, DWORD id) override {
    if (m == WM_COMMAND) {
      commands.push_back(w);
      return TRUE;
    }
    return SHostWnd::ProcessWindowMessage(h, m, w, l, r, id);
  }
};

TEST(MenuTest, ReturnsTheChosenCommandId) {
  kit_test::App();
  SMenuEx menu;
  ASSERT_TRUE(menu.LoadMenu(L"SMENUEX:menu"));
  Later([&] { ClickItem(menu, 2); });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, nullptr), 2u);
  EXPECT_EQ(menu.GetPopup(), nullptr);
}

TEST(MenuTest, EscapeAndDisabledItemsChooseNothing) {
  kit_test::App();
  SMenuEx menu;
  ASSERT_TRUE(menu.LoadMenu(L"smenuex:MENU"));
  Later([&] {
    ClickItem(menu, 3);  // disabled: stays open
    QTimer::singleShot(0, [&] { QTest::keyClick(menu.GetPopup()->GetNativeWidget()->windowHandle(), Qt::Key_Escape); });
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0u);
}

TEST(MenuTest, WithoutReturnCommandTheOwnerGetsWmCommand) {
  kit_test::App();
  CommandHost owner;
  ASSERT_NE(owner.Create(nullptr, 0, 0, 50, 50), nullptr);
  SMenu menu;
  ASSERT_TRUE(menu.LoadMenu(L"SMENUEX:menu"));
  menu.AppendMenu(MF_STRING, 42, L"appended");
  Later([&] { ClickItem(menu, 42); });
  EXPECT_EQ(menu.TrackPopupMenu(0, 20, 20, owner.m_hWnd), 1u);
  ASSERT_EVENTUALLY((owner.commands.size()) == (1u));
  EXPECT_EQ(LOWORD(owner.commands[0]), 42);
}

TEST(MenuTest, ItemsEditedAtRunTimeAndSizedByScale) {
  kit_test::App();
  SMenuEx menu;
  EXPECT_FALSE(menu.LoadMenu(L"SMENUEX:not_a_menu"));
  EXPECT_FALSE(menu.LoadMenu(L"SMENUEX:missing"));
  ASSERT_TRUE(menu.LoadMenu(L"SMENUEX:menu"));
  EXPECT_EQ(menu.GetMenuItemCount(), 4);
  menu.InsertMenu(0, MF_BYPOSITION, 7, L"zeroth");
  menu.InsertMenu(2, MF_BYCOMMAND, 8, L"before two");
  menu.ModifyMenuString(1, MF_BYCOMMAND, L"renamed");
  EXPECT_TRUE(menu.DeleteMenu(3, MF_BYCOMMAND));
  const int ids[] = {7, 1, 8, 2, 0};
  ASSERT_EQ(menu.GetMenuItemCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(menu.GetMenuItem(i)->id, ids[i]) << i;
  EXPECT_EQ(menu.GetMenuItem(1)->text, L"renamed");
  EXPECT_TRUE(menu.GetMenuItem(4)->separator);

  CRect size100, size150;
  Later([&] {
    size100 = menu.GetPopup()->GetClientRect();
    menu.EndMenu(0);
  });
  menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr, 100);
  Later([&] {
    size150 = menu.GetPopup()->GetClientRect();
    SWindow* row = menu.GetPopup()->FindItem(7);
    EXPECT_EQ(row->GetWindowRect().Height(), 30);  // a number without unit is px by default
    menu.EndMenu(0);
  });
  menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr, 150);
  EXPECT_GE(size100.Width(), 150);
  EXPECT_EQ(size100.Height(), 4 * 30 + 5);  // four rows and a separator (5 dp)
  EXPECT_GE(size150.Width(), size100.Width());
}

TEST(MenuTest, ItemIconsComeFromTheIconSkinAndHoverIsHighlighted) {
  kit_test::App();
  QImage strip(16, 8, QImage::Format_ARGB32_Premultiplied);
  strip.fill(0xFFFF0000);
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) strip.setPixel(x, y, 0xFF0000FF);
  auto icons = AdoptRef(new SSkinImgList);
  icons->SetImage(AdoptRef(new IBitmap(strip)));
  icons->SetAttribute(L"states", L"2", TRUE);
  SSkinPoolMgr::Instance().GlobalPool()->AddSkin(L"test_icons", CAutoRefPtr<ISkinObj>(icons.get()));

  SMenuEx menu;
  ASSERT_TRUE(menu.LoadMenu(L"SMENUEX:icons"));
  QImage shot;
  CRect rows[3];
  Later([&] {
    SMenuPopup* popup = menu.GetPopup();
    QWindow* w = popup->GetNativeWidget()->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (int i = 0; i < 3; ++i) rows[i] = popup->FindItem(i + 1)->GetWindowRect();
    CPoint c = rows[2].CenterPoint();
    QTest::mouseMove(w, QPoint(c.x, c.y));
    shot = popup->GetNativeWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    menu.EndMenu(0);
  });
  menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr);
  ASSERT_FALSE(shot.isNull());
  auto iconPixel = [&](int row) { return shot.pixel(rows[row].left + 10, rows[row].top + 10); };
  EXPECT_EQ(iconPixel(0), 0xFFFF0000u);
  EXPECT_EQ(iconPixel(1), 0xFF0000FFu);
  EXPECT_EQ(shot.pixel(rows[0].right - 2, rows[0].top + 2), 0xFFFFFFFFu);  // not hovered
  EXPECT_EQ(shot.pixel(rows[2].right - 2, rows[2].top + 2), 0xFF00FF00u);  // hovered row
}

}  // namespace
