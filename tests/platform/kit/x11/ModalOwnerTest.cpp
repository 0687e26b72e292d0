// A modal dialog over its owner where no window manager runs: the X server learns the owner
// (WM_TRANSIENT_FOR), the kit keeps the dialog above the owner whenever it raises the owner, and a
// click on the disabled owner, stacked above the dialog by someone else, brings the dialog back.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SHostDialog.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/windows.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/platform/kit/x11/server_view.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

xcb_window_t IdOf(SHostWnd& wnd) { return static_cast<xcb_window_t>(wnd.GetNativeWidget()->winId()); }

TEST(ModalOwnerTest, WithoutAWindowManagerTheModalStaysAboveItsOwnerAndAClickOnTheOwnerBringsItBack) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
  SOUI::RegisterStockControls(kit_test::App());
  SHostWnd owner(L"LAYOUT:caption_host");
  ASSERT_NE(owner.Create(nullptr, 100, 100, 600, 400), nullptr);
  owner.ShowWindow(SW_SHOW);
  ASSERT_EVENTUALLY(owner.GetNativeWidget()->isVisible());
  ServerView server;
  XTestInput input;
  ASSERT_TRUE(input.IsReady());

  SHostDialog dialog(L"LAYOUT:caption_host");
  QTimer::singleShot(0, [&] {
    [&] {
      ASSERT_EVENTUALLY(dialog.IsWindowVisible() && server.Above(IdOf(dialog), IdOf(owner)));
      EXPECT_EQ(server.TransientFor(IdOf(dialog)), IdOf(owner));
      EXPECT_FALSE(owner.IsWindowEnabled());

      // The kit raising the owner raises its modal after it.
      owner.SetForegroundWindow();
      QGuiApplication::sync();
      ASSERT_EVENTUALLY(server.Above(IdOf(dialog), IdOf(owner)));

      // Stacked over its dialog behind the kit's back, the owner gives way on a click.
      server.Raise(IdOf(owner));
      ASSERT_EVENTUALLY(server.Above(IdOf(owner), IdOf(dialog)));
      const QRect o = owner.GetNativeWidget()->geometry();
      const QRect d = dialog.GetNativeWidget()->geometry();
      // A point of the owner outside the dialog: the dialog is centred on it.
      input.Click(o.left() + 5, o.bottom() - 5);
      ASSERT_FALSE(d.contains(o.left() + 5, o.bottom() - 5));
      ASSERT_EVENTUALLY(server.Above(IdOf(dialog), IdOf(owner)));
    }();
    dialog.EndDialog(IDOK);
  });
  dialog.DoModal(owner.m_hWnd);
  EXPECT_TRUE(owner.IsWindowEnabled());
  owner.DestroyWindow();
}

}  // namespace
