// The recording options as a person uses them: opened from the main window's buttons, numbers
// typed into their boxes and committed by leaving them, and what the next recording makes of
// them, checked in the finished file and in the saved "setting.ini".
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>
#include <string>

#include "app/paths/app_data_files.h"
#include "app/presets/quality_presets.h"
#include "dialogs/rectask/SDlgOptionRectask.h"
#include "engine/output/IRecOutput.h"
#include "engine/output/RecOutputConfig.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/profile/profile.h"
#include "services/client/CServiceClient.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"
#include "tests/support/screen_grab.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/recording_options_input.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/edit/SCtrlEditEx.h"
#include "uikit/toast/SDlgToast.h"

// Last: it brings Xlib's macros, which Qt's headers cannot follow.
#include "tests/engine/capture_fixture/ScreenPainter.h"

namespace recording_options_test {

using SOUI::SDlgOptionRectask;
using options_input::kWaitMs;
using options_input::TypeNumber;
using options_input::WhenTopDialogShows;

constexpr wchar_t kBothOnToast[] = L"“分段录制”和“自动结束录制”不可同时使用";
// The canvas runs at 10 frames a second here: the output stops on a frame.
constexpr double kOneFrame = 0.1;

std::wstring IniValue(const wchar_t* key) {
  wchar_t value[64] = {};
  GetPrivateProfileStringW(L"param", key, L"", value, 64, GetSettingIniPath().c_str());
  return value;
}

// Random blocks over part of the recorded monitor, new at each step: pictures that cost bytes at
// every frame.
class NoiseWindow : public QWidget {
 public:
  NoiseWindow() : picture_(1280, 720, QImage::Format_RGB32) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    setGeometry(0, 0, picture_.width(), picture_.height());
    Next();
    show();
  }
  void Next() {
    QPainter painter(&picture_);
    for (int y = 0; y < picture_.height(); y += 8)
      for (int x = 0; x < picture_.width(); x += 8) painter.fillRect(x, y, 8, 8, QColor::fromRgb(random_() & 0xFFFFFF));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

 private:
  QImage picture_;
  std::mt19937 random_{7};
};

class RecordingOptions : public MainViewOnEngine {
 protected:
  CFileSetting& Setting() { return Controller().setting; }
  // Runs `script` on the options once they show, after the main window's `button` was clicked.
  void FromButton(const wchar_t* button, const std::function<void(SDlgOptionRectask&)>& script) {
    bool done = false;
    uikit_test::Later([&] { WhenTopDialogShows<SDlgOptionRectask>(script, done); });
    ClickControl(Control(button));
    ASSERT_EVENTUALLY_WITHIN(done, kWaitMs);
    ASSERT_EVENTUALLY_WITHIN(options_input::TopDialog<SDlgOptionRectask>() == nullptr, kWaitMs);
  }
  // The options opened on `page` by the main window's own opener.
  void OnPage(int page, const std::function<void(SDlgOptionRectask&)>& script) {
    bool done = false;
    uikit_test::Later([&] { WhenTopDialogShows<SDlgOptionRectask>(script, done); });
    Main()->RunRecordingOptions(page);
    EXPECT_TRUE(done);
  }
  std::filesystem::path NewestRecording() {
    std::filesystem::path newest;
    if (!std::filesystem::is_directory(outDir_)) return newest;
    for (const auto& f : std::filesystem::directory_iterator(outDir_))
      if (f.path().extension() == ".mp4" && (newest.empty() || f.last_write_time() > std::filesystem::last_write_time(newest)))
        newest = f.path();
    return newest;
  }
};

TEST_F(RecordingOptions, AutomaticStopTypedInStopsTheRecordingAtTwoSecondsOnceOnly) {
  Start([](CFileSetting& s) {
    s.autoStopOn = 0;
    s.autoStopScope = 1;
    s.autoStopKind = 1;
    s.autoStopTime = 60000;
    s.segmentsOn = 0;
  });
  FromButton(L"btn_auto_stop", [&](SDlgOptionRectask& dialog) {
    EXPECT_EQ(dialog.GetPage(), SDlgOptionRectask::kPageAutoStop);
    EXPECT_TRUE(dialog.FindChildByName(L"btn_page_autoStop")->IsChecked());
    EXPECT_FALSE(dialog.FindChildByName(L"btn_page_subsection")->IsChecked());
    ClickControl(dialog.FindChildByName(L"chk_auto_stop"));
    ASSERT_EVENTUALLY(Setting().autoStopOn == 1);
    TypeNumber(dialog, L"edit_auto_stop_hour", "0");
    TypeNumber(dialog, L"edit_auto_stop_minute", "0");
    ASSERT_EVENTUALLY(Setting().autoStopTime == 1000);
    TypeNumber(dialog, L"edit_auto_stop_second", "2");
    ASSERT_EVENTUALLY(Setting().autoStopTime == 2000);
    ClickControl(dialog.FindChildByName(L"btn_ok"));
  });

  ASSERT_EQ(Controller().StartOrPause(), 1);
  IRecOutput* output = Controller().record.curOutput;
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStateActive), kWaitMs);
  ASSERT_EVENTUALLY_WITHIN(!Controller().IsRecordingOrStarting() && !NewestRecording().empty(), kWaitMs);
  const std::filesystem::path file = NewestRecording();
  ASSERT_EVENTUALLY_WITHIN(CheckMedia(file.string()).duration > 0, kWaitMs);
  EXPECT_NEAR(CheckMedia(file.string()).duration, 2.0, kOneFrame + 0.01) << file;
  // "仅生效一次": the switch goes off after the recording.
  ASSERT_EVENTUALLY_WITHIN(Setting().autoStopOn == 0, kWaitMs);
  Setting().Save();
  EXPECT_EQ(IniValue(L"auto_stop_time"), L"2000");
  EXPECT_EQ(IniValue(L"auto_stop_enable"), L"0");
}

TEST_F(RecordingOptions, WhileRecordingThePagesIgnoreInputAndThePageButtonsWork) {
  Start([](CFileSetting& s) {
    s.segmentsOn = 0;
    s.autoStopOn = 0;
  });
  ASSERT_EQ(Controller().StartOrPause(), 1);
  IRecOutput* output = Controller().record.curOutput;
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStateActive), kWaitMs);
  OnPage(SDlgOptionRectask::kPageAutoStop, [&](SDlgOptionRectask& dialog) {
    EXPECT_TRUE(dialog.FindChildByName(L"tab_main")->IsDisabled(TRUE));
    ClickControl(dialog.FindChildByName(L"btn_page_subsection"));
    ASSERT_EVENTUALLY(dialog.GetPage() == SDlgOptionRectask::kPageSegments);
    ClickControl(dialog.FindChildByName(L"chk_subsection"));
    // The page button after it is handled after it: the check's click has been seen by then.
    ClickControl(dialog.FindChildByName(L"btn_page_timer"));
    ASSERT_EVENTUALLY(dialog.GetPage() == SDlgOptionRectask::kPageTimer);
    EXPECT_EQ(Setting().segmentsOn, 0);
    EXPECT_TRUE(dialog.FindChildByName(L"btn_page_timer")->IsChecked());
    ClickControl(dialog.FindChildByName(L"btn_ok"));
  });
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(!output->HasState(IRecOutput::kStateActive), kWaitMs);
}

// The row of page buttons on the screen.
RECT PageButtonRow(SDlgOptionRectask& dialog) {
  const SOUI::CRect first = dialog.FindChildByName(L"btn_page_subsection")->GetWindowRect();
  const SOUI::CRect last = dialog.FindChildByName(L"btn_page_timer")->GetWindowRect();
  const QPoint topLeft = dialog.GetNativeWidget()->mapToGlobal(QPoint(first.left, first.top));
  return RECT{topLeft.x(), topLeft.y(), topLeft.x() + static_cast<int>(last.right - first.left),
              topLeft.y() + static_cast<int>(first.Height())};
}

TEST_F(RecordingOptions, TheOpenPagesButtonHasTheSelectedLook) {
  Start();
  const wchar_t* const buttons[] = {L"btn_page_subsection", L"btn_page_autoStop", L"btn_page_timer"};
  OnPage(SDlgOptionRectask::kPageSegments, [&](SDlgOptionRectask& dialog) {
    for (int page : {SDlgOptionRectask::kPageAutoStop, SDlgOptionRectask::kPageTimer, SDlgOptionRectask::kPageSegments}) {
      ClickControl(dialog.FindChildByName(buttons[page]));
      ASSERT_EVENTUALLY(dialog.GetPage() == page);
      // Away from the buttons: a hovered button has a look of its own.
      XTestInput().MovePointer(3800, 1000);
      const std::string name = "options_page_buttons_" + std::to_string(page);
      EXPECT_TRUE(VELMARIS_WAIT_FOR(
          MatchesGolden(GrabScreen(PageButtonRow(dialog)), VIEW_GOLDEN_DIR "/" + name + ".png", name), 5000))
          << name;
    }
    ClickControl(dialog.FindChildByName(L"btn_ok"));
  });
}

TEST_F(RecordingOptions, TheHelpLinkOpensTheConfiguredHelpPageInTheBrowser) {
  // A desktop opener early in PATH that notes what it was asked to open.
  const std::filesystem::path bin = home_.Root() / "bin";
  const std::filesystem::path opened = home_.Root() / "opened";
  std::filesystem::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".part' && mv '"
                                  << opened.string() << ".part' '" << opened.string() << "'\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string path = getenv("PATH");
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  ServiceConfig config;
  config.addresses[L"help_url"] = L"https://help.example/recording-options?from=client";
  CServiceClient client(config);
  SetServiceClient(&client);
  Start();
  OnPage(0, [&](SDlgOptionRectask& dialog) {
    ClickControl(dialog.FindChildByName(L"btn_instruction"));
    ASSERT_EVENTUALLY_WITHIN(std::filesystem::exists(opened), kWaitMs);
    ClickControl(dialog.FindChildByName(L"btn_close"));
  });
  std::ifstream in(opened);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "https://help.example/recording-options?from=client");
  SetServiceClient(nullptr);
  setenv("PATH", path.c_str(), 1);
}

TEST_F(RecordingOptions, NumbersAreClampedIntoRangeWhenTheirBoxIsLeft) {
  struct Case {
    const char* what;
    int page;
    const wchar_t* box;
    const char* typed;
    std::int64_t autoStopTime;  // before
    std::int64_t CFileSetting::*field;
    std::int64_t stored;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> shown;
  } const cases[] = {
      {"minutes past twelve hours", 0, L"edit_subsection_duration", "1000", 60000, &CFileSetting::segmentDuration,
       43200000, {{L"edit_subsection_duration", L"720"}}},
      {"a zero segment size", 0, L"edit_subsection_size", "0", 60000, &CFileSetting::segmentSize, 1048576,
       {{L"edit_subsection_size", L"1"}}},
      {"a segment size of text", 0, L"edit_subsection_size", "abc", 60000, &CFileSetting::segmentSize, 1048576,
       {{L"edit_subsection_size", L"1"}}},
      {"a stop size of text", 1, L"edit_auto_stop_size", "abc", 60000, &CFileSetting::autoStopSize, 1048576,
       {{L"edit_auto_stop_size", L"1"}}},
      {"hour 20 at 1:30:00", 1, L"edit_auto_stop_hour", "20", 5400000, &CFileSetting::autoStopTime, 43200000,
       {{L"edit_auto_stop_hour", L"12"}, {L"edit_auto_stop_minute", L"0"}, {L"edit_auto_stop_second", L"0"}}},
      {"all zeros", 1, L"edit_auto_stop_second", "0", 60000, &CFileSetting::autoStopTime, 1000,
       {{L"edit_auto_stop_hour", L"0"}, {L"edit_auto_stop_minute", L"0"}, {L"edit_auto_stop_second", L"1"}}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Setting().segmentsOn = c.page == 0;
    Setting().autoStopOn = c.page == 1;
    Setting().segmentSize = Setting().autoStopSize = 100 * 1048576LL;
    Setting().segmentDuration = 60000;
    Setting().autoStopTime = c.autoStopTime;
    OnPage(c.page, [&](SDlgOptionRectask& dialog) {
      // The other two time boxes go to zero first, so the last one commits the whole time.
      if (std::string(c.what) == "all zeros") {
        TypeNumber(dialog, L"edit_auto_stop_minute", "0");
        TypeNumber(dialog, L"edit_auto_stop_hour", "0");
      }
      TypeNumber(dialog, c.box, c.typed);
      ASSERT_EVENTUALLY(Setting().*c.field == c.stored);
      for (const auto& [box, text] : c.shown)
        EXPECT_EQ(dialog.FindChildByName(box)->GetWindowText(), text) << WideToUtf8Str(box);
      ClickControl(dialog.FindChildByName(L"btn_close"));
    });
  }
}

TEST_F(RecordingOptions, SegmentsAndAutomaticStopRefuseToBeOnTogether) {
  struct Case {
    int page;
    const wchar_t* check;
    int CFileSetting::*turnedOn;
    int CFileSetting::*alreadyOn;
  } const cases[] = {
      {SDlgOptionRectask::kPageSegments, L"chk_subsection", &CFileSetting::segmentsOn, &CFileSetting::autoStopOn},
      {SDlgOptionRectask::kPageAutoStop, L"chk_auto_stop", &CFileSetting::autoStopOn, &CFileSetting::segmentsOn},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8Str(c.check));
    Setting().*c.turnedOn = 0;
    Setting().*c.alreadyOn = 1;
    if (SDlgToast* toast = Controller().GetToast()) toast->ShowWindow(SW_HIDE);
    OnPage(c.page, [&](SDlgOptionRectask& dialog) {
      ClickControl(dialog.FindChildByName(c.check));
      ASSERT_EVENTUALLY(Controller().GetToast()->IsWindowVisible());
      const auto& texts = Controller().GetToast()->GetTextWindows();
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.front()->GetWindowText(), kBothOnToast);
      EXPECT_EQ(Setting().*c.turnedOn, 0);
      EXPECT_EQ(Setting().*c.alreadyOn, 1);
      EXPECT_FALSE(dialog.FindChildByName(c.check)->IsChecked());
      ClickControl(dialog.FindChildByName(L"btn_ok"));
    });
  }
}

TEST_F(RecordingOptions, AMebibyteTypedInCutsARecordingIntoSegmentsOfThatSize) {
  constexpr std::int64_t kMiB = 1 << 20;
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, 0x3050B0);
  NoiseWindow noise;
  StartToRecordTheLeftMonitor([](CFileSetting& s) {
    s.segmentsOn = 0;
    s.autoStopOn = 0;
    s.segmentKind = 1;
    s.segmentSize = 100 * kMiB;
    s.videoQuality = FindQualityPreset(L"原画");
  });
  FromButton(L"btn_subsection", [&](SDlgOptionRectask& dialog) {
    EXPECT_EQ(dialog.GetPage(), SDlgOptionRectask::kPageSegments);
    ClickControl(dialog.FindChildByName(L"chk_subsection"));
    ASSERT_EVENTUALLY(Setting().segmentsOn == 1);
    ClickControl(dialog.FindChildByName(L"radio_subsection_size"));
    ASSERT_EVENTUALLY(Setting().segmentKind == 2);
    TypeNumber(dialog, L"edit_subsection_size", "1");
    ASSERT_EVENTUALLY(Setting().segmentSize == kMiB);
    ClickControl(dialog.FindChildByName(L"btn_ok"));
  });

  ASSERT_EQ(Controller().StartOrPause(), 1);
  IRecOutput* output = Controller().record.curOutput;
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStateActive), kWaitMs);
  const RecOutputConfig config = output->GetConfig();
  auto segment = [&config](int n) {
    return std::filesystem::path(config.segmentFolder) /
           (config.segmentFileName + "_" + std::to_string(n) + "." + config.extension);
  };
  // Until the second segment is begun (a slow machine drops pictures and takes longer), and a
  // little more.
  for (int step = 0, after = 0; step < 300 && after < 5; ++step) {
    noise.Next();
    QTest::qWait(100);
    if (std::filesystem::exists(segment(2))) ++after;
  }
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(!output->HasState(IRecOutput::kStateActive) && !Controller().IsRecordingOrStarting(),
                           kWaitMs);

  // _1, _2, … in a row, each whole; a segment is cut at a key picture once it is full, so it may
  // pass its size by at most one group of pictures (ten seconds' worth).
  std::vector<std::filesystem::path> segments;
  for (int n = 1; std::filesystem::exists(segment(n)); ++n) segments.push_back(segment(n));
  ASSERT_GE(segments.size(), 2u) << "a recording of several mebibytes was not cut";
  for (size_t i = 0; i < segments.size(); ++i) {
    SCOPED_TRACE(segments[i].filename().string());
    const MediaCheck media = CheckMedia(segments[i].string());
    EXPECT_TRUE(media.opened);
    EXPECT_EQ(media.decodeErrors, 0);
    EXPECT_GT(media.videoFrames, 0);
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(segments[i]));
    const double groupBytes = static_cast<double>(bytes) / std::max(1, media.videoFrames) * 10 * media.baseFps;
    EXPECT_LE(bytes, kMiB + groupBytes);
    if (i + 1 < segments.size()) {
      EXPECT_GE(bytes, kMiB / 2) << "cut long before it was full";
    }
  }
}

}  // namespace recording_options_test
