// The tray icon's message window as the tray reaches it: a left press shows the hidden window
// that owns the icon, and no press does anything while a modal dialog is open.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/windows.h"
#include "tests/platform/kit/kit_test_app.h"
#include "ui/tray/SShellNotifyIcon.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/registry/IDlgRecall.h"

namespace {

using namespace SOUI;

class OpenModal : public IDlgRecall {
 public:
  OpenModal() { CMgrDlgRecall::Instance()->PushDlg(this); }
  ~OpenModal() override { CMgrDlgRecall::Instance()->PopDlg(this); }
  int CloseByRecall() override { return 100; }
  HWND GetHwnd() override { return nullptr; }
};

TEST(TrayIconPress, ALeftPressShowsTheOwnerButNotUnderAModalDialog) {
  kit_test::App()->TplRegisterFactory<SShellNotifyIcon>();
  SHostWnd owner(L"");
  ASSERT_NE(owner.Create(nullptr, 0, 0, 200, 100), nullptr);
  owner.GetRoot()->CreateChildren(L"<shellnotifyicon name=\"tray\" tip=\"Velmaris\"/>");
  auto* icon = owner.FindChildByName2<SShellNotifyIcon>(L"tray");
  ASSERT_NE(icon, nullptr);
  const HWND messages = icon->GetMessageWindow();
  ASSERT_NE(messages, nullptr);
  ASSERT_FALSE(owner.IsWindowVisible());

  {
    OpenModal modal;
    SendMessageW(messages, SShellNotifyIcon::kCallbackMessage, SShellNotifyIcon::kIconId, WM_LBUTTONDOWN);
    // A right press would open the menu, which has none here; it is ignored before that.
    SendMessageW(messages, SShellNotifyIcon::kCallbackMessage, SShellNotifyIcon::kIconId, WM_RBUTTONDOWN);
    EXPECT_FALSE(owner.IsWindowVisible());
  }
  SendMessageW(messages, SShellNotifyIcon::kCallbackMessage, SShellNotifyIcon::kIconId, WM_LBUTTONDOWN);
  EXPECT_TRUE(owner.IsWindowVisible());
  owner.DestroyWindow();
}

}  // namespace
