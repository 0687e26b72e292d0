// The scheduled-task editor opened from the recording options' "添加定时任务", typed into through
// XTest with the controller's scheduler on a clock the test moves: what it refuses (and that it
// stores nothing then), and a task it stores firing into a real recording.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/controller/CAdpaterTimerTask.h"
#include "app/controller/CMgrRecTimer.h"
#include "app/controller/mode_keys.h"
#include "dialogs/rectask/SDlgOptionRectask.h"
#include "dialogs/rectask/SDlgOptionTimerTask.h"
#include "dialogs/rectask/timer_task_memo.h"
#include "dialogs/region/SDlgOptionCrop.h"
#include "app/paths/app_data_files.h"
#include "engine/output/IRecOutput.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/factory/CreateModeBuilder.h"
#include "modes/memo/CMemoTask.h"
#include "platform/capture/obs_refs.h"
#include "platform/kit/controls/datetime/SDateTimePicker.h"
#include "platform/kit/controls/listview/SItemPanel.h"
#include "tests/modes/scheduler/scheduler_fixtures.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/recorded_span.h"
#include "tests/ui/look_check.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/recording_options_input.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/controls/mclistviewex/SMCListViewEx.h"
#include "uikit/msgbox/SDlgTipChina.h"

// Xlib last: its macros clash with the kit's names.
#include <X11/keysym.h>

#include "tests/engine/capture_fixture/ScreenPainter.h"

namespace scheduled_task_editor_test {

using options_input::kWaitMs;
using options_input::TopDialog;
using options_input::TypeText;
using options_input::WhenTopDialogShows;
using SOUI::SDlgOptionRectask;
using SOUI::SDlgOptionTimerTask;

constexpr std::uint32_t kLeftColour = 0x3050B0;
constexpr std::uint32_t kRightColour = 0x30A050;
constexpr int kSecondMonitor = 1;
constexpr int kNoSound = 3;

// The message box the editor may show, answered with its OK button once it shows.
struct BoxWatch {
  bool stop = false;
  bool answered = false;
  std::vector<std::wstring> lines;
};

void Answer(const std::shared_ptr<BoxWatch>& watch) {
  if (watch->stop) return;
  auto* box = TopDialog<SOUI::SDlgTipChina>();
  if (!box || !box->IsWindowVisible()) {
    uikit_test::Later([watch] { Answer(watch); });
    return;
  }
  watch->lines = box->GetLines();
  watch->answered = true;
  ClickControl(box->FindChildByName(L"btn_ok"));
}

class TaskEditor : public MainViewOnEngine {
 protected:
  void SetUp() override {
    CBllMain::SetTimerClock(clock_.AsClock());
    MainViewOnEngine::SetUp();
  }
  void TearDown() override {
    if (!oldPath_.empty()) setenv("PATH", oldPath_.c_str(), 1);
    MainViewOnEngine::TearDown();
    CBllMain::SetTimerClock(nullptr);
  }
  CMgrRecTimer& Timers() { return Controller().record.timerMgr; }
  CAdpaterTimerTask& Tasks() { return Controller().record.timerTaskAdapter; }

  // The options' task page from the main window's button, `script` run on the editor that its
  // "添加定时任务" opens, and `after` on the options once the editor is gone.
  void InEditor(const std::function<void(SDlgOptionTimerTask&)>& script,
                const std::function<void(SDlgOptionRectask&)>& after = {}) {
    bool done = false;
    uikit_test::Later([&] {
      WhenTopDialogShows<SDlgOptionRectask>(
          [&](SDlgOptionRectask& options) {
            bool edited = false;
            uikit_test::Later([&] { WhenTopDialogShows<SDlgOptionTimerTask>(script, edited); });
            ClickControl(options.FindChildByName(L"btn_create_timer"));
            ASSERT_EVENTUALLY_WITHIN(edited, kWaitMs);
            ASSERT_EVENTUALLY_WITHIN(TopDialog<SDlgOptionRectask>() == &options, kWaitMs);
            if (after) after(options);
            ClickControl(options.FindChildByName(L"btn_ok"));
          },
          done);
    });
    ClickControl(Control(L"btn_createTask"));
    ASSERT_EVENTUALLY_WITHIN(done, 3 * kWaitMs);
    ASSERT_EVENTUALLY_WITHIN(TopDialog<SDlgOptionRectask>() == nullptr, kWaitMs);
  }
  // Clicks "创建" and answers the lines of the box it shows (none when it closed the editor).
  static std::vector<std::wstring> Create(SDlgOptionTimerTask& editor) {
    auto watch = std::make_shared<BoxWatch>();
    uikit_test::Later([watch] { Answer(watch); });
    ClickControl(editor.FindChildByName(L"btn_ok"));
    EXPECT_TRUE(VELMARIS_WAIT_FOR(watch->answered || TopDialog<SDlgOptionTimerTask>() != &editor, kWaitMs));
    watch->stop = true;
    EXPECT_TRUE(VELMARIS_WAIT_FOR(TopDialog<SOUI::SDlgTipChina>() == nullptr, kWaitMs));
    return watch->lines;
  }
  static void Fill(SDlgOptionTimerTask& editor, const std::string& name, bool everyday, const SYSTEMTIME& start,
                   const char* hours, const char* minutes, const char* seconds) {
    TypeText(editor, L"edit_name", name);
    ClickControl(editor.FindChildByName(everyday ? L"radio_everyday" : L"radio_timing"));
    editor.FindChildByName2<SOUI::SDateTimePicker>(L"dtp_start")->SetTime(start);
    TypeText(editor, L"edit_duration_hour", hours);
    TypeText(editor, L"edit_duration_minute", minutes);
    TypeText(editor, L"edit_duration_second", seconds);
    ASSERT_TRUE(VELMARIS_WAIT_FOR(editor.FindChildByName(L"edit_duration_second")->GetWindowText() ==
                                      Utf8ToWideStr(seconds),
                                  kWaitMs));
  }
  static SOUI::SItemPanel* Row(SDlgOptionRectask& options, int row) {
    auto* list = options.FindChildByName2<SOUI::SMCListViewEx>(L"lv_task");
    return list ? list->GetItemPanel(row) : nullptr;
  }
  static std::wstring RowText(SDlgOptionRectask& options, int row, const wchar_t* field) {
    SOUI::SItemPanel* panel = Row(options, row);
    SOUI::SWindow* text = panel ? panel->FindChildByName(field) : nullptr;
    return text ? text->GetWindowText() : L"(no row)";
  }

  // Stores a full-screen task of monitor 0 without sound, as the editor would.
  void Store(const std::wstring& name, CTimerDate date) {
    CDataTimerRec record;
    record.name = name;
    record.modeName = L"全屏";
    record.date = date;
    record.builder.reset(CreateModeBuilder(0));
    record.builder->SetMemoTask(MakeTimerTaskMemo(kVoiceNone, true, 0, {0, 0, 0, 0}).release());
    ASSERT_TRUE(Timers().AddRecord(date, record, &Controller().record.timerRecall)) << WideToUtf8Str(name);
  }
  // The options on the task page, opened as the main window opens them.
  void OnTaskPage(const std::function<void(SDlgOptionRectask&)>& script) {
    bool done = false;
    uikit_test::Later([&] { WhenTopDialogShows<SDlgOptionRectask>(script, done); });
    Main()->RunRecordingOptions(SDlgOptionRectask::kPageTimer);
    EXPECT_TRUE(done);
  }
  // A row's remove button pressed as drawn last. The press goes to the button itself: the pointer
  // crossing the rows would have them drawn again first, which is not the case under test.
  static void PressRemove(SDlgOptionRectask& options, int row) {
    SOUI::SItemPanel* panel = Row(options, row);
    ASSERT_NE(panel, nullptr);
    panel->FindChildByName(L"btn_remove")->FireCommand();
  }

  FakeClock clock_{At(2026, 5, 4, 10, 0, 0)};
  std::string oldPath_;
};

TEST_F(TaskEditor, RefusesEachFaultyEntryWithItsLinesAndStoresNothing) {
  // Half a second into the minute: a start of this very second passes the editor's checks (whole
  // seconds) but not the scheduler's (milliseconds).
  clock_.Set(At(2026, 5, 4, 10, 0, 0, 500));
  Start();
  CTimerDate meeting = Span(At(2026, 5, 5, 8, 0), kHourMs);
  CDataTimerRec stored;
  stored.name = L"早会";
  stored.modeName = L"全屏";
  stored.date = meeting;
  stored.builder.reset(CreateModeBuilder(0));
  ASSERT_TRUE(Timers().AddRecord(meeting, stored, &Controller().record.timerRecall));

  struct Case {
    const char* what;
    std::string name;
    bool everyday;
    SYSTEMTIME start;
    const char *hours, *minutes, *seconds;
    std::vector<std::wstring> lines;
  } const cases[] = {
      {"empty name", "", false, At(2026, 5, 4, 11, 0), "00", "10", "00", {L"任务名字不能为空。"}},
      {"no length", "A", false, At(2026, 5, 4, 11, 0), "00", "00", "00", {L"录制时长不能为0！"}},
      {"a start passed", "A", false, At(2026, 5, 4, 9, 59, 59), "00", "10", "00",
       {L"添加任务失败！", L"定时任务的开始时间必须大于当前系统时间。"}},
      {"a start of the scheduler's current second", "A", false, At(2026, 5, 4, 10, 0, 0), "00", "10", "00",
       {L"添加任务失败！", L"定时任务的开始时间必须大于当前系统时间。"}},
      {"past the day's end", "A", false, At(2026, 5, 4, 23, 30), "00", "30", "01",
       {L"添加任务失败！", L"定时任务的任务时长不得超过当天日期。"}},
      {"a stored name", "早会", false, At(2026, 5, 4, 12, 0), "00", "10", "00", {L"任务名称与【早会】冲突。", L"", L""}},
      {"a stored start", "B", false, At(2026, 5, 5, 8, 0), "00", "10", "00",
       {L"", L"开始时间与【早会】冲突。", L"录制时间与【早会】冲突。"}},
  };
  const auto logBytes = [] {
    std::ifstream in(WideToUtf8Str(GetTimerLogPath()), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string logBefore = logBytes();
  const auto logged = [&] { return !Timers().GetLogText().empty() || logBytes() != logBefore; };
  InEditor([&](SDlgOptionTimerTask& editor) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Fill(editor, c.name, c.everyday, c.start, c.hours, c.minutes, c.seconds);
      EXPECT_EQ(Create(editor), c.lines);
      EXPECT_EQ(Timers().GetRecordCount(), 1);
      EXPECT_EQ(TopDialog<SDlgOptionTimerTask>(), &editor) << "a refusal closed the editor";
      EXPECT_EQ(editor.FindChildByName(L"edit_name")->GetWindowText(), Utf8ToWideStr(c.name));
      EXPECT_EQ(editor.FindChildByName(L"edit_duration_minute")->GetWindowText(), Utf8ToWideStr(c.minutes));
      // Told in the editor only: the error log is for tasks the program let expire.
      EXPECT_FALSE(logged());
    }
    // A daily task longer than a day would meet its own next run: it is cut to a day, visibly.
    ASSERT_EQ(Timers().RemoveRecord(meeting), 1);
    Fill(editor, "C", true, At(2026, 5, 4, 13, 0), "24", "60", "60");
    EXPECT_TRUE(Create(editor).empty());
  });
  ASSERT_EQ(Timers().GetRecordCount(), 1);
  const CDataTimerRec daily = Timers().GetRecordAt(0);
  EXPECT_EQ(daily.name, L"C");
  EXPECT_TRUE(daily.date.everyday);
  EXPECT_EQ(daily.date.duration, 24 * kHourMs);
}

std::vector<std::wstring> ItemTexts(SOUI::SComboBoxEx* combo) {
  std::vector<std::wstring> texts;
  for (int i = 0; combo && i < combo->GetCount(); ++i) texts.push_back(combo->GetLBText(i));
  return texts;
}

TEST_F(TaskEditor, OpensOnAOneTimeTaskAndNamesTheMonitorsAsTheMainWindowDoes) {
  Start();
  const std::vector<std::wstring> mainNames = ItemTexts(Control<SOUI::SComboBoxEx>(L"cbb_monitor"));
  EXPECT_EQ(mainNames, (std::vector<std::wstring>{L"显示器1", L"显示器2"}));
  InEditor([&](SDlgOptionTimerTask& editor) {
    EXPECT_TRUE(editor.FindChildByName(L"radio_timing")->IsChecked());
    EXPECT_FALSE(editor.FindChildByName(L"radio_everyday")->IsChecked());
    EXPECT_EQ(ItemTexts(editor.FindChildByName2<SOUI::SComboBoxEx>(L"cbb_monitor")), mainNames);
    ClickControl(editor.FindChildByName(L"btn_no"));
  });
}

TEST_F(TaskEditor, ATaskCreatedThereFiresOnTheClockAndRecordsItsMonitor) {
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, kLeftColour);
  painter.Fill(1920, 0, 1920, 1080, kRightColour);
  Start();
  const SYSTEMTIME start = At(2026, 5, 4, 11, 0);
  InEditor(
      [&](SDlgOptionTimerTask& editor) {
        SYSTEMTIME proposed{};
        editor.FindChildByName2<SOUI::SDateTimePicker>(L"dtp_start")->GetTime(proposed);
        EXPECT_TRUE(SameInstant(proposed, start)) << "the proposed start is not an hour ahead";
        TypeText(editor, L"edit_name", "晚报");
        TypeText(editor, L"edit_duration_minute", "00");
        TypeText(editor, L"edit_duration_second", "03");
        auto* monitor = editor.FindChildByName2<SOUI::SComboBoxEx>(L"cbb_monitor");
        ASSERT_TRUE(PickComboItem(monitor, kSecondMonitor));
        ASSERT_EVENTUALLY(monitor->GetCurSel() == kSecondMonitor && !monitor->IsDropdown());
        auto* voice = editor.FindChildByName2<SOUI::SComboBoxEx>(L"cbb_voice");
        ASSERT_TRUE(PickComboItem(voice, kNoSound));
        ASSERT_EVENTUALLY(voice->GetCurSel() == kNoSound);
        EXPECT_TRUE(Create(editor).empty());
      },
      [&](SDlgOptionRectask& options) {
        ASSERT_EVENTUALLY(RowText(options, 0, L"txt_state") == L"等待");
        EXPECT_EQ(RowText(options, 0, L"txt_name"), L"晚报");
        EXPECT_EQ(RowText(options, 0, L"txt_starttime"), L"2026-05-04 11:00:00-11:00:03");
        EXPECT_EQ(RowText(options, 0, L"txt_mode"), L"全屏");
      });
  ASSERT_EQ(Timers().GetRecordCount(), 1);

  RecordedSpan span;
  const auto asked = std::chrono::steady_clock::now();
  clock_.Set(start);
  ASSERT_EVENTUALLY_WITHIN(Controller().record.modes.GetCurrentKey() == kModeKeyScheduled &&
                               Controller().record.curOutput->HasState(IRecOutput::kStateActive),
                           kWaitMs);
  const auto active = std::chrono::steady_clock::now();
  EXPECT_EQ(Timers().GetRecordAt(0).state, L"执行中");
  QTest::qWait(1500);
  const auto stopping = std::chrono::steady_clock::now();
  clock_.Set(At(2026, 5, 4, 11, 0, 4));
  ASSERT_EVENTUALLY_WITHIN(Timers().GetRecordCount() == 0 && !Controller().IsRecordingOrStarting(), kWaitMs);
  std::filesystem::path file;
  ASSERT_EVENTUALLY_WITHIN(([&] {
                             if (!std::filesystem::is_directory(outDir_)) return false;
                             for (const auto& f : std::filesystem::directory_iterator(outDir_))
                               if (f.path().extension() == ".mp4") file = f.path();
                             return !file.empty() && CheckMedia(file.string()).duration > 0;
                           }()),
                           kWaitMs);
  span = {SecondsBetween(active, stopping), SecondsBetween(asked, std::chrono::steady_clock::now())};
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(span.Holds(media.duration)) << file;
  EXPECT_EQ(media.width, 1920);
  const auto frames = FrameColours(file.string(), {{960, 540}});
  ASSERT_FALSE(frames.empty());
  const std::uint32_t seen = frames.back()[0];
  for (int shift : {0, 8, 16})
    EXPECT_NEAR(static_cast<int>(seen >> shift & 0xFF), static_cast<int>(kRightColour >> shift & 0xFF), 40)
        << std::hex << seen;
}

TEST_F(TaskEditor, RowsAlternateAndARemoveActsOnlyOnTheRecordItsRowShowed) {
  Start();
  const CTimerDate first = Span(At(2026, 5, 5, 8, 0), kHourMs);
  Store(L"一", first);
  Store(L"二", Span(At(2026, 5, 6, 8, 0), kHourMs));
  Store(L"三", Span(At(2026, 5, 7, 8, 0), kHourMs));
  OnTaskPage([&](SDlgOptionRectask& options) {
    ASSERT_EVENTUALLY(RowText(options, 2, L"txt_name") == L"三");
    EXPECT_EQ(RowText(options, 0, L"txt_name"), L"一");
    EXPECT_EQ(Row(options, 0)->GetSkin(), Row(options, 2)->GetSkin());
    EXPECT_NE(Row(options, 0)->GetSkin(), Row(options, 1)->GetSkin());
    // The first task finishes between the drawing and the click on its row.
    ASSERT_EQ(Timers().RemoveRecord(first), 1);
    PressRemove(options, 0);
    ASSERT_EVENTUALLY(RowText(options, 0, L"txt_name") == L"二");
    EXPECT_EQ(Timers().GetRecordCount(), 2);
    EXPECT_EQ(RowText(options, 1, L"txt_name"), L"三");
    PressRemove(options, 1);
    ASSERT_EVENTUALLY(Timers().GetRecordCount() == 1);
    EXPECT_EQ(Timers().GetRecordAt(0).name, L"二");
    ClickControl(options.FindChildByName(L"btn_ok"));
  });
}

TEST_F(TaskEditor, ARemoveButtonMadeWhereAnEarlierOneLayRemovesItsRow) {
  Start();
  Store(L"一", Span(At(2026, 5, 5, 8, 0), kHourMs));
  Store(L"二", Span(At(2026, 5, 6, 8, 0), kHourMs));
  OnTaskPage([&](SDlgOptionRectask& options) {
    ASSERT_EVENTUALLY(RowText(options, 1, L"txt_name") == L"二");
    // The row's controls are made anew until its remove button lies where an earlier one lay, as a
    // later dialog's buttons may lie where an earlier dialog's did.
    std::set<const SOUI::SWindow*> earlier;
    bool reused = false;
    for (int attempt = 0; attempt < 50 && !reused; ++attempt) {
      earlier.insert(Row(options, 0)->FindChildByName(L"btn_remove"));
      Row(options, 0)->DestroyAllChildren();
      // Deleted at the event loop's next turn, before the row is drawn again.
      QCoreApplication::processEvents();
      Tasks().notifyDataSetChanged();
      ASSERT_EVENTUALLY(Row(options, 0)->FindChildByName(L"btn_remove") != nullptr);
      reused = earlier.contains(Row(options, 0)->FindChildByName(L"btn_remove"));
    }
    ASSERT_TRUE(reused) << "no remove button came where an earlier one lay";
    EXPECT_EQ(RowText(options, 0, L"txt_name"), L"一");
    PressRemove(options, 0);
    ASSERT_EVENTUALLY(Timers().GetRecordCount() == 1);
    EXPECT_EQ(Timers().GetRecordAt(0).name, L"二");
    ClickControl(options.FindChildByName(L"btn_ok"));
  });
}

// An empty list says so until a task is stored, and again once the last is removed; the list's
// header runs to its right edge (the page against its golden grab).
TEST_F(TaskEditor, AnEmptyListShowsItsNoticeAndTheHeaderSpansTheList) {
  Start();
  OnTaskPage([&](SDlgOptionRectask& options) {
    SOUI::SWindow* notice = options.FindChildByName(L"txt_task_empty");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsVisible(TRUE));
    XTestInput input;
    input.MovePointer(0, 0);  // nothing hovered
    EXPECT_EQ(ui_test::CutTexts(options.GetRoot()).join(u'\n').toStdString(), "");
    // The page alone: the page buttons above it have a look of their own.
    const SOUI::CRect page = options.FindChildByName(L"tab_main")->GetWindowRect();
    const QPoint at = options.GetNativeWidget()->mapToGlobal(QPoint(page.left, page.top));
    EXPECT_TRUE(MatchesGolden(ui_test::SettledGrab(RECT{at.x(), at.y(), at.x() + page.Width(), at.y() + page.Height()}),
                              VIEW_GOLDEN_DIR "/recording_options_no_tasks.png", "recording_options_no_tasks"));
    Store(L"一", Span(At(2026, 5, 5, 8, 0), kHourMs));
    Tasks().notifyDataSetChanged();  // as the editor does once it stored a task
    ASSERT_EVENTUALLY(RowText(options, 0, L"txt_name") == L"一");
    EXPECT_FALSE(notice->IsVisible(TRUE));
    PressRemove(options, 0);
    ASSERT_EVENTUALLY(Timers().GetRecordCount() == 0);
    EXPECT_TRUE(notice->IsVisible(TRUE));
    ClickControl(options.FindChildByName(L"btn_ok"));
  });
}

TEST_F(TaskEditor, TheRunningTaskStaysWhileAWaitingOneIsRemoved) {
  Start();
  const SYSTEMTIME start = At(2026, 5, 4, 10, 0, 2);
  Store(L"一", Span(start, kMinuteMs));
  Store(L"二", Span(At(2026, 5, 5, 8, 0), kHourMs));
  clock_.Set(start);
  ASSERT_EVENTUALLY_WITHIN(Controller().record.modes.GetCurrentKey() == kModeKeyScheduled &&
                               Controller().record.curOutput->HasState(IRecOutput::kStateActive),
                           kWaitMs);
  OnTaskPage([&](SDlgOptionRectask& options) {
    ASSERT_EVENTUALLY(RowText(options, 0, L"txt_state") == L"执行中");
    PressRemove(options, 0);
    ASSERT_EVENTUALLY(!views_->messages.empty());
    EXPECT_EQ(views_->messages.back(), CAdpaterTimerTask::kRemoveRunningLine);
    PressRemove(options, 1);
    ASSERT_EVENTUALLY(Timers().GetRecordCount() == 1);
    EXPECT_EQ(Timers().GetRecordAt(0).name, L"一");
    ClickControl(options.FindChildByName(L"btn_ok"));
  });
  clock_.Set(At(2026, 5, 4, 10, 1, 3));
  ASSERT_EVENTUALLY_WITHIN(Timers().GetRecordCount() == 0 && !Controller().IsRecordingOrStarting(), kWaitMs);
}

TEST_F(TaskEditor, TheLogLinkLightsUpOnceTheManagerLoggedAndOpensTheLog) {
  namespace fs = std::filesystem;
  const fs::path bin = home_.Root() / "bin";
  fs::create_directories(bin);
  const fs::path opened = home_.Root() / "opened.txt";
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".part' && mv '"
                                  << opened.string() << ".part' '" << opened.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  oldPath_ = getenv("PATH");
  setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
  Start();
  SOUI::COLORREF plain = 0;
  OnTaskPage([&](SDlgOptionRectask& options) {
    SOUI::SWindow* link = options.FindChildByName(L"link_log");
    plain = link->GetStyle().crText[0];
    // A span that ended before it could be recorded is logged.
    CDataTimerRec late;
    late.name = L"迟到";
    Timers().WriteLog(CMgrRecTimer::kMissed, Span(At(2026, 5, 4, 9, 0), kMinuteMs), late);
    ClickControl(options.FindChildByName(L"btn_page_timer"));
    ASSERT_EVENTUALLY(link->GetStyle().crText[0] != plain);
    ClickControl(link);
    ASSERT_EVENTUALLY_WITHIN(fs::exists(opened), kWaitMs);
    ClickControl(options.FindChildByName(L"btn_ok"));
  });
  setenv("PATH", oldPath_.c_str(), 1);
  std::ifstream in(opened);
  const std::string path((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(fs::path(path).filename(), "timer-log.txt");
  EXPECT_EQ(Utf8ToWideStr(path), GetTimerLogPath());
}

TEST_F(TaskEditor, ACustomAreaTaskKeepsTheRegionPickedInTheRegionDialogAndRecordsIt) {
  constexpr int kCustomArea = 1;
  constexpr int kPreset640x480 = 1;
  Start();
  InEditor([&](SDlgOptionTimerTask& editor) {
    auto* mode = editor.FindChildByName2<SOUI::SComboBoxEx>(L"cbb_mode");
    ASSERT_TRUE(PickComboItem(mode, kCustomArea));
    ASSERT_EVENTUALLY(editor.FindChildByName(L"txt_crop_area")->IsVisible(TRUE));
    EXPECT_EQ(editor.FindChildByName(L"txt_crop_area")->GetWindowText(), L"宽:1000  高:600");
    // "重置录制区域": `act` on the region dialog, which opens on the task's region (at first the
    // default, later the one chosen).
    auto inRegionDialog = [&editor](const std::function<void(SOUI::SDlgOptionCrop&)>& act) {
      bool done = false;
      uikit_test::Later([&] {
        WhenTopDialogShows<SOUI::SDlgOptionCrop>(
            [&](SOUI::SDlgOptionCrop& dialog) {
              ASSERT_EVENTUALLY(dialog.HoldsKeyboard());
              const RECT shown = dialog.GetScreenRect(), region = editor.GetRegion();
              EXPECT_EQ(dialog.GetMonitorIndex(), editor.GetRegionMonitor());
              EXPECT_TRUE(shown.left == region.left && shown.top == region.top && shown.right == region.right &&
                          shown.bottom == region.bottom)
                  << shown.left << "," << shown.top << "," << shown.right << "," << shown.bottom;
              act(dialog);
            },
            done);
      });
      ClickControl(editor.FindChildByName(L"btn_selCrop"));
      ASSERT_EVENTUALLY_WITHIN(done && TopDialog<SDlgOptionTimerTask>() == &editor, kWaitMs);
    };
    inRegionDialog([](SOUI::SDlgOptionCrop& dialog) {
      ASSERT_TRUE(PickComboItem(dialog.FindChildByName2<SOUI::SComboBoxEx>(L"custom"), kPreset640x480));
      ASSERT_EVENTUALLY(dialog.GetSelection().right - dialog.GetSelection().left == 640);
      XTestInput().Key(XK_Return);
    });
    ASSERT_EVENTUALLY(editor.FindChildByName(L"txt_crop_area")->GetWindowText() == L"宽:640  高:480");
    const auto& margins = editor.GetRegionMargins();
    EXPECT_EQ(editor.GetRegionMonitor(), 0);
    EXPECT_EQ(margins[0] + 640 + margins[2], 1920);
    EXPECT_EQ(margins[1] + 480 + margins[3], 1080);
    EXPECT_EQ(editor.GetRegion().left, margins[0]);
    inRegionDialog([](SOUI::SDlgOptionCrop&) { XTestInput().Key(XK_Escape); });
    EXPECT_EQ(editor.FindChildByName(L"txt_crop_area")->GetWindowText(), L"宽:640  高:480");
    TypeText(editor, L"edit_name", "区域");
    TypeText(editor, L"edit_duration_minute", "00");
    // Longer than a busy machine takes to get from the start to the clock's move below: the
    // task's own end would otherwise stop the recording before its first frame.
    TypeText(editor, L"edit_duration_second", "30");
    EXPECT_TRUE(Create(editor).empty());
    ASSERT_EQ(Timers().GetRecordCount(), 1);
    const CDataTimerRec record = Timers().GetRecordAt(0);
    EXPECT_EQ(record.modeType, SDlgOptionTimerTask::kModeCustomArea);
    EXPECT_EQ(record.modeName, L"自定义区域");
    ASSERT_TRUE(record.builder && record.builder->GetMemoTask());
    pugi::xml_document saved;
    record.builder->GetMemoTask()->Save(saved);
    const pugi::xml_node monitor = saved.child("task").child("monitor");
    EXPECT_EQ(monitor.attribute("index").as_int(-1), 0);
    EXPECT_EQ(std::string(monitor.attribute("crop").value()), std::to_string(margins[0]) + "," +
                                                                  std::to_string(margins[1]) + "," +
                                                                  std::to_string(margins[2]) + "," +
                                                                  std::to_string(margins[3]));
  });
  clock_.Set(At(2026, 5, 4, 11, 0));
  ASSERT_EVENTUALLY_WITHIN(Controller().record.modes.GetCurrentKey() == kModeKeyScheduled &&
                               Controller().record.curOutput->HasState(IRecOutput::kStateActive),
                           kWaitMs);
  // A second more once the recording has its first frame: a busy machine took longer than that
  // second to deliver one, and a recording stopped before its first frame has no picture.
  const ObsOutputRef output(obs_get_output_by_name(Controller().record.curOutput->GetName().c_str()));
  ASSERT_EVENTUALLY_WITHIN(obs_output_get_total_frames(output.get()) > 0, kWaitMs);
  QTest::qWait(1000);
  clock_.Set(At(2026, 5, 4, 11, 0, 31));
  ASSERT_EVENTUALLY_WITHIN(Timers().GetRecordCount() == 0 && !Controller().IsRecordingOrStarting(), kWaitMs);
  std::filesystem::path file;
  ASSERT_EVENTUALLY_WITHIN(([&] {
                             if (!std::filesystem::is_directory(outDir_)) return false;
                             for (const auto& f : std::filesystem::directory_iterator(outDir_))
                               if (f.path().extension() == ".mp4") file = f.path();
                             return !file.empty() && CheckMedia(file.string()).duration > 0;
                           }()),
                           kWaitMs);
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_EQ(media.width, 640);
  EXPECT_EQ(media.height, 480);
}

}  // namespace scheduled_task_editor_test
