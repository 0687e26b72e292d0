// The window mode's row in the running main view follows the recorded window: its icon and title
// while it can be captured, the error picture and the title with "窗口异常" in red once it is
// minimised, without anything but the view's own once-a-second refresh.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

#include "engine/enum/window_enum.h"
#include "platform/kit/render/kit_color.h"
#include "platform/kit/skin/ISkinObj.h"
#include "platform/win32/process/window_functions.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "uikit/controls/wndicon/SCtrlWndicon.h"

namespace {

constexpr SOUI::COLORREF kNameColour = SOUI::RGBA(0x33, 0x33, 0x33, 0xFF);
constexpr SOUI::COLORREF kLostColour = SOUI::RGBA(0xFF, 0x51, 0x58, 0xFF);

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

CaptureWindowInfo RecordOf(const HelperWindow& window) {
  for (const CaptureWindowInfo& info : EnumCaptureWindows())
    if (info.handle == AsHwnd(window.window())) return info;
  return {};
}

// Whether the control's place in the main window shows a pixel close to the colour.
bool DrawsColour(SOUI::SWindow* control, QRgb colour) {
  const SOUI::CRect rc = control->GetWindowRect();
  const QImage shot = GetMainDlg()->GetNativeWidget()->grab(QRect(rc.left, rc.top, rc.Width(), rc.Height())).toImage();
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) < 24 && std::abs(qGreen(p) - qGreen(colour)) < 24 &&
          std::abs(qBlue(p) - qBlue(colour)) < 24)
        return true;
    }
  return false;
}

using MainViewWindowRow = MainViewOnEngine;

TEST_F(MainViewWindowRow, TheRowTurnsRedWithinATickOfTheRecordedWindowBeingMinimised) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  HelperWindow target({"VelmarisRecorded", "recorded", 0xD02828, 520, 160, 240, 180});
  ASSERT_NE(target.window(), 0u);
  Start();
  views_->pickerResult = 101;
  views_->picked = RecordOf(target);
  ASSERT_EQ(views_->picked.handle, AsHwnd(target.window()));
  ASSERT_EQ(Controller().SwitchToCameraMode('7', '2'), 101);

  SOUI::SWindow* name = Control(L"txt_window_name");
  auto* icon = Control<SOUI::SCtrlWndicon>(L"icon_window");
  ASSERT_TRUE(name && icon);
  ASSERT_TRUE(Control(L"wnd_option_window_mode")->IsVisible(TRUE));
  EXPECT_EQ(name->GetWindowText(), L"recorded");
  EXPECT_EQ(name->GetToolTipText(), L"recorded");
  EXPECT_EQ(name->GetStyle().GetTextColor(0), kNameColour);
  EXPECT_EQ(icon->GetHwnd(), AsHwnd(target.window()));
  EXPECT_EQ(icon->GetSkin(), nullptr);

  ASSERT_TRUE(target.Command("iconify"));
  ASSERT_EVENTUALLY(::IsIconic(AsHwnd(target.window())));
  // Nothing asks the view: its timer finds out.
  ASSERT_EVENTUALLY(name->GetWindowText() == L"recorded窗口异常");
  EXPECT_EQ(name->GetToolTipText(), L"recorded窗口异常");
  EXPECT_EQ(name->GetStyle().GetTextColor(0), kLostColour);
  EXPECT_EQ(icon->GetHwnd(), nullptr);
  ASSERT_NE(icon->GetSkin(), nullptr);
  ASSERT_EVENTUALLY(DrawsColour(name, qRgb(0xFF, 0x51, 0x58)));

  // Another mode stops the row and its timer.
  ASSERT_EQ(Controller().record.SwitchMode(L"全屏"), 1);
  EXPECT_FALSE(Control(L"wnd_option_window_mode")->IsVisible(TRUE));
}

}  // namespace
