// The region dialog on the test X server's two 1920 × 1080 monitors, over painted monitors, driven
// through XTest as a person would: what it shows, how the selection, the size boxes, the presets
// and the aspect lock follow each other, what it answers, and the magnifier beside the pointer.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

// Qt before the X11 headers of the screen painter, whose macros clash with Qt's names.
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/program_controls.h"

#include <X11/keysym.h>

#include <climits>
#include <memory>

#include "dialogs/region/SDlgOptionCrop.h"
#include "dialogs/region/crop_presets.h"
#include "dialogs/region/crop_work_area.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "modes/builders/crop_monitor_table.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/StrutPanel.h"
#include "tests/ui/look_check.h"
#include "ui/magnifier/SCtrlMagnifier.h"
#include "uikit/controls/combobox/SComboBoxEx.h"

using namespace SOUI;
using dialogs_test::DialogOnScreen;

namespace {

constexpr std::uint32_t kLeftColour = 0x3050B0;
constexpr std::uint32_t kRightColour = 0xE0D020;

// A colour under the selection control's veil (black at alpha 150).
std::uint32_t Veiled(std::uint32_t rgb) {
  auto channel = [rgb](int shift) { return ((rgb >> shift) & 0xFF) * 105 / 255; };
  return channel(16) << 16 | channel(8) << 8 | channel(0);
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d < -3 || d > 3) return false;
  }
  return true;
}

std::uint32_t ScreenRgb(int x, int y) {
  const QImage pixel = GrabScreen(RECT{x, y, x + 1, y + 1});
  return pixel.isNull() ? 0xFFFFFFFFu : (pixel.pixel(0, 0) & 0xFFFFFFu);
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::wstring Text(SDlgBase& dlg, const wchar_t* name) { return dlg.FindChildByName(name)->GetWindowText(); }
std::string Shown(SDlgBase& dlg, const wchar_t* name) {
  return "shown: " + QString::fromStdWString(Text(dlg, name)).toStdString();
}

std::wstring PresetShown(SDlgBase& dlg) {
  auto* presets = dlg.FindChildByName2<SComboBoxEx>(L"custom");
  return presets->GetLBText(presets->GetCurSel());
}

class RegionDialog : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    task_ = std::make_unique<CObsRecTask>();
    ASSERT_NE(task_->AddSourceOfType(RecSrcMonitor), nullptr);
    painter_ = std::make_unique<ScreenPainter>();
    painter_->Fill(0, 0, 1920, 1080, kLeftColour);
    painter_->Fill(1920, 0, 1920, 1080, kRightColour);
  }
  void TearDown() override {
    painter_.reset();
    task_.reset();
    if (setup_) TearDownUiResources(std::move(setup_));
    EngineOnTestDisplay::TearDown();
  }

  // Runs the dialog once it shows and holds the keyboard.
  INT_PTR Run(SDlgOptionCrop& dialog, const DialogOnScreen::Script& script) {
    return DialogOnScreen::RunDialog(dialog, [&](SDlgBase& dlg, XTestInput& input) {
      ASSERT_TRUE(VELMARIS_WAIT_FOR(dlg.HoldsKeyboard(), 10000)) << "the dialog never held the keyboard";
      script(dlg, input);
    });
  }
  // Replaces a size box's text as typed.
  static void TypeInto(SDlgBase& dlg, XTestInput& input, const wchar_t* box, const std::string& text) {
    DialogOnScreen::Click(dlg, input, box);
    input.Key(XK_a, XTestInput::kControl);
    input.Type(text);
  }
  static void PasteInto(SDlgBase& dlg, XTestInput& input, const wchar_t* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    DialogOnScreen::Click(dlg, input, box);
    input.Key(XK_a, XTestInput::kControl);
    input.Key(XK_v, XTestInput::kControl);
  }

  std::unique_ptr<UiResourceSetup> setup_;
  std::unique_ptr<CObsRecTask> task_;
  std::unique_ptr<ScreenPainter> painter_;
};

// The tool bar as a person sees it: the aspect toggle apart from "取消", no text cut.
TEST_F(RegionDialog, TheBarLooksAsItsGoldenGrabWithTheToggleApartFromCancel) {
  SDlgOptionCrop dialog(task_.get());
  Run(dialog, [&](SDlgBase& dlg, XTestInput& input) {
    input.MovePointer(3700, 100);  // the magnifier and hover far from the bar
    // No blinking caret in the grab. The keyboard is held before the window is active, and the
    // activation hands the focus to the width box: taken before it, the focus came back.
    ASSERT_TRUE(VELMARIS_WAIT_FOR(dlg.GetNativeWidget()->isActiveWindow(), 10000)) << "the dialog never became active";
    dlg.FindChildByName(L"width")->KillFocus();
    SWindow* bar = dlg.FindChildByName(L"win_setting");
    EXPECT_GE(dlg.FindChildByName(L"btn_close")->GetWindowRect().left -
                  dlg.FindChildByName(L"btn_uniform_scale")->GetWindowRect().right,
              16);
    EXPECT_EQ(ui_test::CutTexts(bar).join(u'\n').toStdString(), "");
    const CRect rc = bar->GetWindowRect();
    EXPECT_TRUE(MatchesGolden(ui_test::SettledGrab(RECT{rc.left, rc.top, rc.right, rc.bottom}),
                              REGION_GOLDEN_DIR "/region_bar.png", "region_bar"));
    input.Key(XK_Escape);
  });
}

TEST_F(RegionDialog, OpensOnAFifthInsetSelectionShownClearOverTheDimmedScreens) {
  SDlgOptionCrop dialog(task_.get());
  const INT_PTR result = Run(dialog, [&](SDlgBase& dlg, XTestInput& input) {
    EXPECT_TRUE(Same(dialog.GetSelection(), RECT{384, 216, 1536, 864}));
    EXPECT_EQ(dlg.GetWindowRect(), CRect(0, 0, 3840, 1080));
    EXPECT_TRUE(VELMARIS_WAIT_FOR(ScreenRgb(960, 540) == kLeftColour && Near(ScreenRgb(100, 100), Veiled(kLeftColour)),
                                  10000))
        << std::hex << ScreenRgb(960, 540) << " inside, " << ScreenRgb(100, 100) << " outside";
    EXPECT_EQ(ScreenRgb(1400, 300), kLeftColour);
    EXPECT_TRUE(Near(ScreenRgb(1000, 1000), Veiled(kLeftColour)));
    EXPECT_TRUE(Near(ScreenRgb(2500, 500), Veiled(kRightColour)));
    // The tool bar under the selection, right edges met, 15 px below at 100 %.
    const CRect bar = dlg.FindChildByName(L"win_setting")->GetWindowRect();
    EXPECT_EQ(bar.right, 1536);
    EXPECT_EQ(bar.top, 864 + 15);
    EXPECT_EQ(Text(dlg, L"width"), L"1152");
    EXPECT_EQ(Text(dlg, L"height"), L"648");
    input.Key(XK_Escape);
  });
  EXPECT_EQ(result, SDlgOptionCrop::kCancelled);
  EXPECT_EQ(GetCropMonitorTable().size(), 2u);
}

// The selection carried from one monitor to the other with the button held: the bar stays under
// it all the way, right edges met, though the selection control names the monitor it left until
// the release.
TEST_F(RegionDialog, TheBarFollowsTheSelectionUnderItWhileItIsDraggedAcrossMonitors) {
  struct Leg {
    const char* what;
    int fromX, toX;
    RECT selection;  // where it is once the pointer got there
    int monitor;
  } const legs[] = {
      {"onto the right monitor", 960, 960 + 1920, {2304, 216, 3456, 864}, 1},
      {"back onto the left monitor", 960 + 1920, 960, {384, 216, 1536, 864}, 0},
  };
  SDlgOptionCrop dialog(task_.get());
  Run(dialog, [&](SDlgBase& dlg, XTestInput& input) {
    SWindow* bar = dlg.FindChildByName(L"win_setting");
    auto shown = [&] {
      const RECT sel = dialog.GetSelection();
      const CRect rc = bar->GetWindowRect();
      return ::testing::Message() << "selection " << sel.left << ".." << sel.right << ", bar " << rc.left << ".."
                                  << rc.right << " at " << rc.top;
    };
    for (const Leg& leg : legs) {
      SCOPED_TRACE(leg.what);
      input.MovePointer(leg.fromX, 540);
      input.Press();
      input.MovePointer((leg.fromX + leg.toX) / 2, 540);
      input.MovePointer(leg.toX, 540);
      ASSERT_TRUE(VELMARIS_WAIT_FOR(Same(dialog.GetSelection(), leg.selection), 5000)) << shown();
      EXPECT_EQ(bar->GetWindowRect().right, leg.selection.right) << shown();
      EXPECT_EQ(bar->GetWindowRect().top, leg.selection.bottom + 15) << shown();
      input.Release();
      ASSERT_TRUE(VELMARIS_WAIT_FOR(dialog.GetMonitorIndex() == leg.monitor, 5000));
      EXPECT_EQ(bar->GetWindowRect().right, leg.selection.right) << shown();
    }
    input.Key(XK_Escape);
  });
}

TEST_F(RegionDialog, DraggedCornersShowTheirSizeAndAPresetKeepsTheTopLeftCorner) {
  SDlgOptionCrop dialog(task_.get());
  Run(dialog, [&](SDlgBase& dlg, XTestInput& input) {
    input.Drag(384, 216, 536, 64);
    input.Drag(1536, 864, 1536, 1064);
    ASSERT_TRUE(VELMARIS_WAIT_FOR(Same(dialog.GetSelection(), RECT{536, 64, 1536, 1064}), 10000));
    EXPECT_EQ(Text(dlg, L"width"), L"1000");
    EXPECT_EQ(Text(dlg, L"height"), L"1000");
    EXPECT_EQ(PresetShown(dlg), L"自定义");

    auto* presets = dlg.FindChildByName2<SComboBoxEx>(L"custom");
    presets->SetCurSel(3);
    EXPECT_TRUE(Same(dialog.GetSelection(), RECT{536, 64, 536 + 1280, 64 + 720}));
    EXPECT_EQ(Text(dlg, L"width"), L"1280");
    EXPECT_EQ(Text(dlg, L"height"), L"720");
    EXPECT_EQ(PresetShown(dlg), L"1280x720(16:9)");
    input.Key(XK_Escape);
  });
}

TEST_F(RegionDialog, SizeBoxesTakeDigitsOnlyFollowTheLockAndHoldLongNumbers) {
  SDlgOptionCrop dialog(task_.get());
  Run(dialog, [&](SDlgBase& dlg, XTestInput& input) {
    TypeInto(dlg, input, L"width", "-12.5");
    ASSERT_TRUE(VELMARIS_WAIT_FOR(Text(dlg, L"width") == L"125", 5000)) << Shown(dlg, L"width");
    EXPECT_EQ(dialog.GetSelection().right - dialog.GetSelection().left, 125);

    PasteInto(dlg, input, L"width", "12ab");
    QTest::qWait(200);  // nothing to wait for: the refused paste changes nothing
    EXPECT_EQ(Text(dlg, L"width"), L"125");

    // Twelve digits would overflow an int: the selection stops at its monitor's right edge.
    PasteInto(dlg, input, L"width", "999999999999");
    ASSERT_TRUE(VELMARIS_WAIT_FOR(Text(dlg, L"width") == L"1536", 5000)) << Shown(dlg, L"width");
    EXPECT_EQ(dialog.GetSelection().right, 1920);

    TypeInto(dlg, input, L"width", "1152");
    ASSERT_TRUE(VELMARIS_WAIT_FOR(Text(dlg, L"width") == L"1152", 5000)) << Shown(dlg, L"width");
    DialogOnScreen::Click(dlg, input, L"btn_uniform_scale");
    ASSERT_TRUE(VELMARIS_WAIT_FOR(dlg.FindChildByName(L"btn_uniform_scale")->IsChecked(), 5000));
    TypeInto(dlg, input, L"width", "640");
    ASSERT_TRUE(VELMARIS_WAIT_FOR(Text(dlg, L"width") == L"640", 5000)) << Shown(dlg, L"width");
    EXPECT_EQ(Text(dlg, L"height"), L"360");
    EXPECT_EQ(PresetShown(dlg), L"自定义");  // 640 × 360 is no preset
    input.Key(XK_Escape);
  });
}

TEST_F(RegionDialog, EnterAnswersTheSelectionRelativeToItsMonitor) {
  struct Case {
    const char* what;
    int moveToX;  // where the selection's middle is dragged; 0: not moved
    int monitor;
    RECT crop;
    RECT screen;
  } const cases[] = {
      {"left monitor", 0, 0, {384, 216, 1536, 864}, {384, 216, 1536, 864}},
      {"moved onto the right monitor", 960 + 1920, 1, {384, 216, 1536, 864}, {2304, 216, 3456, 864}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDlgOptionCrop dialog(task_.get());
    const INT_PTR result = Run(dialog, [&](SDlgBase&, XTestInput& input) {
      if (c.moveToX) {
        input.Drag(960, 540, c.moveToX, 540);
        ASSERT_TRUE(VELMARIS_WAIT_FOR(dialog.GetMonitorIndex() == c.monitor, 5000));
      }
      input.Key(XK_Return);
    });
    EXPECT_EQ(result, SDlgOptionCrop::kConfirmed);
    EXPECT_EQ(dialog.GetMonitorIndex(), c.monitor);
    EXPECT_TRUE(Same(dialog.GetCropRect(), c.crop));
    EXPECT_TRUE(Same(dialog.GetScreenRect(), c.screen));
    EXPECT_TRUE(Same(dialog.GetMonitorRect(c.monitor), RECT{1920 * c.monitor, 0, 1920 * (c.monitor + 1), 1080}));
  }
}

TEST_F(RegionDialog, FitToScreenTakesTheWorkAreaOfTheMonitorHoldingTheSelection) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  StrutPanel panel(0, 1920, 40);
  RECT work{};
  ASSERT_TRUE(VELMARIS_WAIT_FOR(FindWorkAreaHolding(RECT{0, 0, 10, 10}, &work) && work.bottom == 1040, 10000));

  SDlgOptionCrop dialog(task_.get());
  Run(dialog, [&](SDlgBase& dlg, XTestInput& input) {
    auto* presets = dlg.FindChildByName2<SComboBoxEx>(L"custom");
    presets->SetCurSel(presets->GetCount() - 1);
    EXPECT_EQ(PresetShown(dlg), L"自定义");
    EXPECT_TRUE(Same(dialog.GetSelection(), RECT{0, 0, 1920, 1040}));
    EXPECT_EQ(Text(dlg, L"width"), L"1920");
    EXPECT_EQ(Text(dlg, L"height"), L"1040");
    input.Key(XK_Escape);
  });

  // Across both monitors (only while the selection is being moved) no work area applies: the
  // size stays and only the control's aspect lock comes on, which a typed width then shows.
  SDlgOptionCrop across(task_.get());
  Run(across, [&](SDlgBase& dlg, XTestInput& input) {
    input.MovePointer(960, 540);
    input.Press();
    input.MovePointer(1460, 540);
    input.MovePointer(1960, 540);
    ASSERT_TRUE(VELMARIS_WAIT_FOR(across.GetSelection().right > 1920 && across.GetSelection().left < 1920, 5000));
    auto* presets = dlg.FindChildByName2<SComboBoxEx>(L"custom");
    presets->SetCurSel(presets->GetCount() - 1);
    EXPECT_TRUE(Same(across.GetSelection(), RECT{1384, 216, 2536, 864}));
    input.Release();
    ASSERT_TRUE(VELMARIS_WAIT_FOR(across.GetMonitorIndex() == 1, 5000));
    EXPECT_FALSE(dlg.FindChildByName(L"btn_uniform_scale")->IsChecked());
    TypeInto(dlg, input, L"width", "640");
    ASSERT_TRUE(VELMARIS_WAIT_FOR(Text(dlg, L"width") == L"640", 5000)) << Shown(dlg, L"width");
    EXPECT_EQ(Text(dlg, L"height"), L"360");
    input.Key(XK_Escape);
  });

  RECT untouched{1, 2, 3, 4};
  EXPECT_FALSE(FindWorkAreaHolding(RECT{1800, 100, 2000, 300}, &untouched));
  EXPECT_TRUE(Same(untouched, RECT{1, 2, 3, 4}));
  EXPECT_TRUE(FindWorkAreaHolding(RECT{2000, 100, 2200, 300}, &untouched));
  EXPECT_TRUE(Same(untouched, RECT{1920, 0, 3840, 1080}));
}

TEST_F(RegionDialog, TheMagnifierFollowsThePointerShowingTheUndimmedScreen) {
  SDlgOptionCrop dialog(task_.get());
  Run(dialog, [&](SDlgBase&, XTestInput& input) {
    SDlgMagnifier& magnifier = dialog.GetMagnifierWindow();
    ASSERT_NE(magnifier.GetMagnifier(), nullptr);
    for (const QPoint at : {QPoint(100, 100), QPoint(2500, 300)}) {
      input.MovePointer(at.x(), at.y());
      ASSERT_TRUE(VELMARIS_WAIT_FOR(magnifier.GetWindowRect().left == at.x() + 30 &&
                                        magnifier.GetMagnifier()->GetPaintedFrames() > 0,
                                    10000));
      const std::uint32_t colour = at.x() < 1920 ? kLeftColour : kRightColour;
      // Above the dialog on the screen, enlarging the picture under the veil as it was.
      EXPECT_TRUE(VELMARIS_WAIT_FOR(ScreenRgb(at.x() + 30 + 90, at.y() + 30 + 90) == colour, 10000))
          << std::hex << ScreenRgb(at.x() + 120, at.y() + 120);
    }
    input.Key(XK_Escape);
  });
}

}  // namespace
