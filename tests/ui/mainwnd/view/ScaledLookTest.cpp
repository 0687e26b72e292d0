// Every window a person reaches from the main view, on a desktop scaled to 150 % and to 200 % (the
// X server's Xft.dpi, read as the program starts: each scale runs this test again in a process of
// its own). Each window is opened as a person opens it and looked at: no text wider than its
// control, no control past its parent's edge, the window on the screen, the drop-down of every kind
// of combo box drawn at its combo's scale; at 150 % each is also compared with its golden grab.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

#include "dialogs/region/SDlgOptionCrop.h"
#include "dialogs/watermark/SDlgOptionWtmrk.h"
#include "engine/enum/window_enum.h"
#include "engine/preview/player/CObsPlayer.h"
#include "foundation/text/text_convert.h"
#include "platform/kit/controls/datetime/SDateTimePicker.h"
#include "platform/kit/controls/combo/SComboBase.h"
#include "platform/kit/controls/listview/SItemPanel.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/support/server_dpi.h"
#include "tests/ui/look_check.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/picker/SDlgOptionSelWindow.h"
#include "uikit/controls/tileview/STileViewEx.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/registry/CMgrDlgRecall.h"

// Xlib comes with these: last, its macros would rename words of the headers above.
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/WindowManagerRun.h"

namespace {

constexpr char kDpiVariable[] = "VELMARIS_LOOK_DPI";
constexpr int kWaitMs = 20000;
constexpr int kCustomAreaEntry = 1;
constexpr std::uint32_t kScreenColour = 0x3366CC;
constexpr std::uint32_t kPreviewEdgeColour = 0x333333;
constexpr SYSTEMTIME kFixedStart{2025, 1, 3, 1, 12, 10, 0, 0};

int RunDpi() {
  const char* dpi = std::getenv(kDpiVariable);
  return dpi ? std::atoi(dpi) : 0;
}
bool AtOneHundredFiftyPercent() { return RunDpi() == 144; }

// Where nothing of ours lies: the pointer there hovers nothing.
void PointerAway() { XTestInput().MovePointer(1919, 1079); }

// The host's rectangle lies on the screens.
QString OffTheScreen(SOUI::SNativeWnd& host) {
  const QRect frame = host.GetNativeWidget()->frameGeometry();
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  if (desktop.contains(frame)) return {};
  return QStringLiteral("the window at %1,%2 %3x%4 is off the screen").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

// The grab of `rect` against its golden grab, at 150 % only.
void ExpectGolden(const RECT& rect, const std::string& name) {
  if (!AtOneHundredFiftyPercent()) return;
  const std::string file = "look_150_" + name;
  EXPECT_TRUE(MatchesGolden(ui_test::SettledGrab(rect), VIEW_GOLDEN_DIR "/" + file + ".png", file)) << name;
}

// Opens each combo's drop-down with a click and looks at it, then closes it.
void LookAtDropDowns(const std::string& window, SOUI::SWindow* root, std::initializer_list<const wchar_t*> combos) {
  for (const wchar_t* name : combos) {
    auto* combo = root->FindChildByName2<SOUI::SComboBase>(name);
    const std::string label = window + "_" + std::string(name, name + std::wcslen(name));
    SCOPED_TRACE(label);
    ASSERT_NE(combo, nullptr);
    // The slide's end asks the server for the full height; a busy server may still show the
    // last step of the slide, which a grab would take for the list.
    const auto opened = [&] {
      SOUI::SDropDownWnd* drop = combo->GetDropDownWnd();
      return drop && drop->IsWindowVisible() && !drop->IsSliding() &&
             drop->GetNativeWidget()->frameGeometry().height() == drop->GetRoot()->GetWindowRect().Height() &&
             QTest::qWaitForWindowExposed(drop->GetNativeWidget()->windowHandle(), 100);
    };
    // What is looked at here is the open list; a click that a busy server handed to the window
    // before it was placed is made again, as a person would.
    ClickControl(combo);
    if (!QTest::qWaitFor(opened, 5000)) ClickControl(combo);
    ASSERT_TRUE(uikit_test::PumpUntil(opened)) << "the drop-down did not open";
    PointerAway();
    EXPECT_EQ(ui_test::CutDropDownItems(combo).join(u'\n').toStdString(), "");
    ExpectGolden(ui_test::ScreenRect(*combo->GetDropDownWnd()), label);
    combo->CloseUp();
    ASSERT_TRUE(uikit_test::PumpUntil([&] { return !combo->IsDropdown(); }));
  }
}

// The window as a whole: its texts and controls, its place on the screen, its golden grab (less the
// see-through `shadow` round it).
void LookAtWindow(const std::string& name, SOUI::SHostWnd& host, int shadow) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host.GetNativeWidget()->windowHandle()));
  PointerAway();
  EXPECT_EQ(ui_test::CutTexts(host.GetRoot()).join(u'\n').toStdString(), "");
  EXPECT_EQ(OffTheScreen(host).toStdString(), "");
  ExpectGolden(ui_test::ScreenRect(host, shadow), name);
}

// Whether the watermarks' preview shows what the renderer draws (its dark edge above the canvas)
// rather than what lay behind it: the renderer draws it a tick after it shows, later still on a busy
// machine, and until then the window's grab would be no look of it.
// What the screen shows near the preview's corner, found where the X server has the preview: with
// a window manager Qt may hear of the dialog's placement late.
struct PreviewCorner {
  POINT at{};
  std::uint32_t colour = 0;
  bool Drawn() const { return colour == kPreviewEdgeColour; }
};

std::ostream& operator<<(std::ostream& out, const PreviewCorner& corner) {
  return out << "#" << std::hex << corner.colour << std::dec << " at " << corner.at.x << "," << corner.at.y;
}

PreviewCorner PreviewCornerShown(SOUI::SDlgBase& dialog) {
  CObsPlayer* player = dynamic_cast<SOUI::SDlgOptionWtmrk&>(dialog).GetPlayer();
  PreviewCorner corner;
  if (!ServerWindowOrigin(player->GetNativeWidget()->winId(), &corner.at)) return corner;
  corner.at.x += 2;
  corner.at.y += 2;
  const QImage shown = GrabScreen(RECT{corner.at.x, corner.at.y, corner.at.x + 1, corner.at.y + 1});
  if (!shown.isNull()) corner.colour = shown.pixel(0, 0) & 0xFFFFFF;
  return corner;
}

// Clicks `opener` and runs `look` on the dialog it opens once that is the top one and shown, then
// ends the dialog; returns once it is gone.
void Visit(SOUI::SWindow* opener, const std::function<void(SOUI::SDlgBase&)>& look) {
  ASSERT_NE(opener, nullptr);
  const HWND below = CMgrDlgRecall::Instance()->GetTopHwnd();
  bool done = false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  std::function<void()> poll = [&] {
    const HWND top = CMgrDlgRecall::Instance()->GetTopHwnd();
    auto* dialog = top != below ? dynamic_cast<SOUI::SDlgBase*>(SOUI::SNativeWnd::FromHwnd(top)) : nullptr;
    if (!dialog || !dialog->IsWindowVisible()) {
      if (std::chrono::steady_clock::now() < giveUp) return uikit_test::Later(poll);
      ADD_FAILURE() << "no dialog opened";
      done = true;
      return;
    }
    look(*dialog);
    dialog->EndDialog(SOUI::IDCANCEL);
    done = true;
  };
  uikit_test::Later(poll);
  ClickControl(opener);
  // A click a busy server handed on before the window was in its place opens nothing: a person
  // clicks again.
  if (!VELMARIS_WAIT_FOR(done || CMgrDlgRecall::Instance()->GetTopHwnd() != below, 5000)) ClickControl(opener);
  ASSERT_TRUE(VELMARIS_WAIT_FOR(done, 4 * kWaitMs));
  ASSERT_TRUE(VELMARIS_WAIT_FOR(CMgrDlgRecall::Instance()->GetTopHwnd() == below, kWaitMs));
}

// The picker's tiles once their pictures came: each name line within its tile.
QStringList CutTileNames(SOUI::SDlgOptionSelWindow& picker) {
  QStringList cut;
  auto* tiles = picker.FindChildByName2<SOUI::STileViewEx>(L"tv_windows");
  for (int i = 0; tiles && i < picker.GetAdapter()->getCount(); ++i) {
    SOUI::SItemPanel* tile = tiles->GetItemPanel(i);
    SOUI::SWindow* name = tile ? tile->FindChildByName(L"txt_window_name") : nullptr;
    if (!name) continue;
    const SOUI::CRect cell = tile->GetWindowRect(), line = name->GetWindowRect();
    if (line.IsRectEmpty() || line.top < cell.top || line.bottom > cell.bottom || line.left < cell.left ||
        line.right > cell.right)
      cut << QString::fromStdWString(name->GetWindowText());
  }
  return cut;
}

class ScaledLook : public MainViewOnEngine {
 protected:
  // At `dpi`: this test again in a process that starts on the scaled desktop.
  bool RunAgainAt(int dpi) {
    if (RunDpi()) return false;
    ServerDpi scaled(dpi);
    EXPECT_EQ(RunThisTestAgain({std::string(kDpiVariable) + "=" + std::to_string(dpi)}), 0);
    return true;
  }
  void TourEveryWindow();
};

void ScaledLook::TourEveryWindow() {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  // A window to pick, clear of the main window on the left-hand monitor, which is one colour.
  ScreenPainter painted;
  painted.Fill(0, 0, 1920, 1080, kScreenColour);
  painted.SendToBack();  // the window to pick lies on it, shown whole in its tile and in the preview
  HelperWindow other({"VmOther", "other window", 0xD02828, 40, 20, 320, 240});
  // A folder named the same in every run: the settings show it.
  const std::filesystem::path videos = std::filesystem::temp_directory_path() / "velmaris-look" / "videos";
  std::filesystem::create_directories(videos);
  StartToRecordTheLeftMonitor([&](CFileSetting& s) { s.outDir = Utf8ToWideStr(videos.string()); });
  views_->realOptionApp = true;
  views_->realPicker = true;
  const int scale = RunDpi() * 100 / 96;
  ASSERT_EQ(Main()->GetScale(), scale);
  // Centred on the right-hand monitor, as the program centres it (at 200 % it is nearly as high).
  const QSize size = Main()->GetNativeWidget()->frameGeometry().size();
  Main()->GetNativeWidget()->move(1920 + (1920 - size.width()) / 2, (1080 - size.height()) / 2);
  // The dialogs' see-through root margin, 7 at 100 %.
  const int kShadow = (7 * scale + 99) / 100;

  // The main window's own texts; its preview and disk space change, so its look is that of its
  // drop-downs.
  EXPECT_EQ(ui_test::CutTexts(Main()->GetRoot()).join(u'\n').toStdString(), "");
  EXPECT_EQ(OffTheScreen(*Main()).toStdString(), "");
  LookAtDropDowns("main", Main()->GetRoot(), {L"cbb_mode", L"cbb_audioIn", L"cbb_monitor"});

  Visit(Control(L"btn_moreSetting"), [&](SOUI::SDlgBase& settings) {
    LookAtWindow("settings", settings, kShadow);
    LookAtDropDowns("settings", settings.GetRoot(), {L"cbb_formatVideo"});
  });
  Visit(Control(L"btn_createTask"), [&](SOUI::SDlgBase& tasks) {
    LookAtWindow("tasks", tasks, kShadow);
    Visit(tasks.FindChildByName(L"btn_create_timer"), [&](SOUI::SDlgBase& editor) {
      // The name and the start proposed come from the clock: the same in every run here.
      editor.FindChildByName(L"edit_name")->SetWindowText(L"Task-20250101-120000");
      editor.FindChildByName2<SOUI::SDateTimePicker>(L"dtp_start")->SetTime(kFixedStart);
      LookAtWindow("task_editor", editor, kShadow);
      LookAtDropDowns("task_editor", editor.GetRoot(), {L"cbb_mode", L"cbb_voice"});
    });
  });
  Visit(Control(L"btn_subsection"), [&](SOUI::SDlgBase& options) {
    LookAtWindow("subsection", options, kShadow);
    LookAtDropDowns("subsection", options.GetRoot(), {L"cbx_subsection_times"});
  });
  Visit(Control(L"btn_show_wtmark"), [&](SOUI::SDlgBase& watermarks) {
    ASSERT_TRUE(VELMARIS_WAIT_FOR(PreviewCornerShown(watermarks).Drawn(), kWaitMs))
        << "the preview was never drawn: " << PreviewCornerShown(watermarks);
    LookAtWindow("watermarks", watermarks, 0);  // a window with no shadow
    Visit(watermarks.FindChildByName(L"btn_add_wtmrk"), [&](SOUI::SDlgBase& editor) {
      LookAtWindow("watermark_editor", editor, kShadow);
      LookAtDropDowns("watermark_editor", editor.GetRoot(), {L"cbx_time"});  // the plain kind
    });
  });
  Visit(Control(L"btn_show_operate"), [&](SOUI::SDlgBase& keystrokes) { LookAtWindow("keystrokes", keystrokes, kShadow); });

  // The region chooser, from the mode list: over both monitors, its bar on the screen.
  auto* mode = Control<SOUI::SComboBoxEx>(L"cbb_mode");
  bool chosen = false;
  std::function<void()> chooser = [&] {
    auto* crop = dynamic_cast<SOUI::SDlgOptionCrop*>(SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
    if (!crop || !crop->IsWindowVisible()) return uikit_test::Later(chooser);
    SCOPED_TRACE("region chooser");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(crop->GetNativeWidget()->windowHandle()));
    EXPECT_EQ(crop->GetWindowRect(), SOUI::CRect(0, 0, 3840, 1080));
    SOUI::SWindow* bar = crop->FindChildByName(L"win_setting");
    EXPECT_EQ(ui_test::CutTexts(crop->GetRoot()).join(u'\n').toStdString(), "");
    const SOUI::CRect onScreen = bar->GetWindowRect();
    EXPECT_TRUE(SOUI::CRect(0, 0, 3840, 1080).IntersectWith(onScreen) == onScreen) << "the bar is off the screen";
    // The width box holds the keyboard: its blinking caret would make no two grabs alike.
    crop->FindChildByName(L"custom")->SetFocus();
    ExpectGolden(RECT{onScreen.left, onScreen.top, onScreen.right, onScreen.bottom}, "region_bar");
    LookAtDropDowns("region", crop->GetRoot(), {L"custom"});
    crop->EndDialog(SOUI::SDlgOptionCrop::kCancelled);
    chosen = true;
  };
  uikit_test::Later(chooser);
  ASSERT_TRUE(PickComboItem(mode, kCustomAreaEntry));
  ASSERT_TRUE(VELMARIS_WAIT_FOR(chosen, 4 * kWaitMs));
  ASSERT_TRUE(VELMARIS_WAIT_FOR(CMgrDlgRecall::Instance()->IsDlgStackEmpty(), kWaitMs));

  // The window picker, from the window mode's "更改": every tile's name within its tile.
  views_->realPicker = false;
  views_->pickerResult = 101;
  views_->picked = CaptureWindowInfo{};
  for (const CaptureWindowInfo& info : EnumCaptureWindows())
    if (info.handle == reinterpret_cast<HWND>(static_cast<std::uintptr_t>(other.window()))) views_->picked = info;
  ASSERT_EQ(Controller().SwitchToCameraMode('7', '2'), 101);
  views_->realPicker = true;
  Visit(Control(L"btn_fresh_windows"), [&](SOUI::SDlgBase& dialog) {
    auto& picker = dynamic_cast<SOUI::SDlgOptionSelWindow&>(dialog);
    ASSERT_TRUE(VELMARIS_WAIT_FOR(picker.GetAdapter()->getCount() > 0 && picker.GetAdapter()->GetThumbnailTaskCount() == 0, kWaitMs));
    EXPECT_EQ(CutTileNames(picker).join(u'\n').toStdString(), "");
    LookAtWindow("window_picker", picker, kShadow);
  });
}

TEST_F(ScaledLook, AtOneHundredFiftyPercentEveryWindowIsWholeAndAsItsGoldenGrab) {
  if (RunAgainAt(144)) return;
  TourEveryWindow();
}

TEST_F(ScaledLook, AtTwoHundredPercentEveryWindowIsWhole) {
  if (RunAgainAt(192)) return;
  TourEveryWindow();
}

}  // namespace
