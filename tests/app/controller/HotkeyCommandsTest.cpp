// The controller's hotkeys from the keyboard of the test display: registered from the settings on
// the stand-in main window, refused where another program holds a key, released for others, and
// registered anew after the settings dialog.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <obs.h>
#include <xcb/xproto.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/controller/mode_keys.h"
#include "engine/enum/window_enum.h"
#include "engine/output/IRecOutput.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/capture/obs_refs.h"
#include "platform/encoder/finish_gate.h"
#include "platform/kit/window/SWindow.h"
#include "platform/win32/hotkeys/hotkeys.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "tests/app/controller/commands_fixture.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/support/OtherXClient.h"
#include "tests/support/RecordingViews.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/XTestInput.h"
#include "tests/support/pump_events.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/toast/SDlgToast.h"

namespace {

constexpr std::uint16_t kCtrlAlt = MOD_CONTROL | MOD_ALT;
constexpr unsigned kCtrlAltKeys = XTestInput::kControl | XTestInput::kAlt;
constexpr unsigned kCtrlAltMask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
// Noted by the main window and nothing more: pressed after a key whose hotkey must not come.
constexpr HotkeyId kSentinel = 9;

class ControllerHotkeys : public ControllerCommands {
 protected:
  int Status(HotkeyId id) { return main_->setting.GetHotkey(id)->status; }
  int Arrived(int id) const {
    const auto& ids = ArrivedHotkeys();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  // Presses the key, then the sentinel, and waits until the sentinel has arrived.
  void Press(XTestInput& input, XTestInput::KeySym key) {
    const int sentinels = Arrived(kSentinel);
    input.Key(key, kCtrlAltKeys);
    input.Key(XK_F12, kCtrlAltKeys);
    ASSERT_EVENTUALLY(Arrived(kSentinel) == sentinels + 1);
  }
  // The stopped recording's file is listed (`files` counts it); then the start that waited for it
  // records and the next press stops it, or nothing starts.
  void ExpectTheFileThenTheWaitingStart(XTestInput& input, bool starts, int stoppedSerial, int& files) {
    ++files;
    ASSERT_EVENTUALLY(main_->fileList.getCount() == files);
    if (!starts) {
      ASSERT_EVENTUALLY(main_->record.CurrentRecall().HasEnded(Output()));
      for (int turn = 0; turn < 10; ++turn) PumpEvents();
      EXPECT_EQ(main_->record.outputSerial, stoppedSerial);
      EXPECT_FALSE(Output()->HasState(IRecOutput::kStateActive));
      return;
    }
    // The finished output still reads as recording until its end is handled, after its file is
    // listed: the new one is told by its serial.
    ASSERT_EVENTUALLY(main_->record.outputSerial != stoppedSerial);
    ASSERT_TRUE(WaitUntilRecording());
    Press(input, XK_F9);
    ASSERT_TRUE(WaitUntilEnded());
    ++files;
    ASSERT_EVENTUALLY(main_->fileList.getCount() == files);
  }
};

TEST_F(ControllerHotkeys, TheKeysStartPauseResumeAndStopARecording) {
  XTestInput input;
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(2, kCtrlAlt, VK_F10);
  main_->RegisterHotkeys(true);
  ASSERT_EQ(Status(1), kHotkeyRegistered);
  ASSERT_EQ(Status(2), kHotkeyRegistered);

  input.Key(XK_F9, kCtrlAltKeys);
  ASSERT_TRUE(WaitUntilRecording());
  IRecOutput* output = Output();
  input.Key(XK_F10, kCtrlAltKeys);
  ASSERT_EVENTUALLY(output->HasState(IRecOutput::kStatePaused));
  input.Key(XK_F10, kCtrlAltKeys);
  ASSERT_EVENTUALLY(!output->HasState(IRecOutput::kStatePaused));
  input.Key(XK_F9, kCtrlAltKeys);
  ASSERT_TRUE(WaitUntilEnded());
  ASSERT_EVENTUALLY_WITHIN(main_->fileList.getCount() == 1, 30000);
}

TEST_F(ControllerHotkeys, AKeyAnotherProgramHoldsIsRefusedAndReleasedKeysAreFreeAgain) {
  XTestInput input;
  OtherXClient holder;
  ASSERT_TRUE(holder.Grab(XK_F9, kCtrlAltMask));
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(2, kCtrlAlt, VK_F10);
  SetHotkey(4, 0, 0);
  SetHotkey(5, kCtrlAlt, VK_F10);  // held by id 2 already
  SetHotkey(kSentinel, kCtrlAlt, VK_F12);
  main_->RegisterHotkeys(true);
  EXPECT_EQ(Status(1), kHotkeyRefused);
  EXPECT_EQ(Status(2), kHotkeyRegistered);
  EXPECT_EQ(Status(4), kHotkeyNotRegistered);
  EXPECT_EQ(Status(5), kHotkeyRefused);
  EXPECT_EQ(Status(kSentinel), kHotkeyRegistered);

  main_->RegisterHotkeys(false);
  for (const auto& [id, item] : main_->setting.hotkeys) EXPECT_EQ(item.status, kHotkeyNotRegistered) << id;
  OtherXClient other;
  EXPECT_TRUE(other.Grab(XK_F10, kCtrlAltMask));
  EXPECT_TRUE(other.Grab(XK_F12, kCtrlAltMask));
}

TEST_F(ControllerHotkeys, TheSettingsDialogMovesAHotkeyToItsNewKey) {
  XTestInput input;
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(kSentinel, kCtrlAlt, VK_F12);
  main_->RegisterHotkeys(true);
  views_.duringDialog = [&] { SetHotkey(1, kCtrlAlt, VK_F11); };
  main_->ShowSettings();
  EXPECT_EQ(Status(1), kHotkeyRegistered);

  Press(input, XK_F9);
  EXPECT_EQ(Arrived(1), 0);
  input.Key(XK_F11, kCtrlAltKeys);
  ASSERT_EVENTUALLY(Arrived(1) == 1);
  ASSERT_TRUE(WaitUntilRecording());
  input.Key(XK_F11, kCtrlAltKeys);
  ASSERT_TRUE(WaitUntilEnded());
}

// Keeps every writer's file finishing until it goes, whatever the test's end.
class HeldFinish {
 public:
  HeldFinish() { encoder::finish_gate::Close(); }
  ~HeldFinish() { encoder::finish_gate::Open(); }
  HeldFinish(const HeldFinish&) = delete;
  HeldFinish& operator=(const HeldFinish&) = delete;
};

TEST_F(ControllerHotkeys, AStartWhileTheLastFileIsFinishedComesOnceTheWriterIsFreeAndKeysStayInStep) {
  uikit_test::App();  // the toast's controls
  struct Case {
    int pressesWhileFinishing;
    const wchar_t* toast;
    bool startsOnceFree;
  };
  const Case cases[] = {{1, L"正在保存上一个文件，保存完成后开始录制", true}, {2, L"已取消开始录制", false}};
  XTestInput input;
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(kSentinel, kCtrlAlt, VK_F12);
  main_->RegisterHotkeys(true);
  int files = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pressesWhileFinishing);
    Press(input, XK_F9);
    ASSERT_TRUE(WaitUntilRecording());
    const int serial = main_->record.outputSerial;
    {
      HeldFinish held;
      Press(input, XK_F9);
      ASSERT_EVENTUALLY(encoder::finish_gate::IsHeld());
      ASSERT_TRUE(main_->record.IsFinishingFile());
      for (int i = 0; i < k.pressesWhileFinishing; ++i) Press(input, XK_F9);
      const auto& texts = main_->GetToast()->GetTextWindows();
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.front()->GetWindowText(), k.toast);
      EXPECT_EQ(main_->record.outputSerial, serial);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheFileThenTheWaitingStart(input, k.startsOnceFree, serial, files));
  }
}

// libobs raises an output's "stop" and its "deactivate" from two threads, in either order; until
// the deactivation the output still counts as recording. A start key pressed after the stop came
// first waits for the end like any start while the last file is finished, instead of being taken
// for a stop of what already ended (and lost).
TEST_F(ControllerHotkeys, AStartKeyBetweenLibobsStopAndTheDeactivationWaitsForTheEnd) {
  uikit_test::App();  // the toast's controls
  XTestInput input;
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(kSentinel, kCtrlAlt, VK_F12);
  main_->RegisterHotkeys(true);
  Press(input, XK_F9);
  ASSERT_TRUE(WaitUntilRecording());
  const int serial = main_->record.outputSerial;
  ObsOutputRef output(obs_get_output_by_name(Output()->GetName().c_str()));
  ASSERT_TRUE(output);
  // The "stop" as it comes when it beats the deactivation; the deactivation itself comes with the
  // real end below.
  signal_handler_signal(obs_output_get_signal_handler(output.get()), "stop", nullptr);
  ASSERT_TRUE(Output()->HasState(IRecOutput::kStateActive));

  Press(input, XK_F9);
  const auto& texts = main_->GetToast()->GetTextWindows();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front()->GetWindowText(), L"正在保存上一个文件，保存完成后开始录制");
  EXPECT_TRUE(obs_output_active(output.get()));

  obs_output_stop(output.get());
  ASSERT_EVENTUALLY(main_->fileList.getCount() == 1);
  ASSERT_EVENTUALLY(main_->record.outputSerial != serial);
  ASSERT_TRUE(WaitUntilRecording());
  Press(input, XK_F9);
  ASSERT_TRUE(WaitUntilEnded());
  ASSERT_EVENTUALLY(main_->fileList.getCount() == 2);
}

// The interface thread held back, as a busy machine holds it: the keys pressed meanwhile queue up
// behind it and come in one go once it runs again. Each is taken against what the keys before it
// made of the recording, whatever libobs did in the meantime, and so is a key behind the stop
// buttons of the floating bar and the record bar (both ask the controller's stop, as here).
TEST_F(ControllerHotkeys, KeysQueuedBehindABusyInterfaceThreadAreTakenInTheOrderPressed) {
  using namespace std::chrono_literals;
  uikit_test::App();  // the toast's controls
  struct SavingWindow {
    explicit SavingWindow(RecordingViews& views) : views(views) {
      views.loadingWindow = window.Create(nullptr, 0, 0, 0, 0);
    }
    ~SavingWindow() { views.loadingWindow = nullptr; }
    RecordingViews& views;
    TestMainWindow window;
  } saving(views_);
  ASSERT_NE(views_.loadingWindow, nullptr);
  constexpr wchar_t kWaits[] = L"正在保存上一个文件，保存完成后开始录制";
  constexpr wchar_t kCalledOff[] = L"已取消开始录制";
  struct Case {
    const char* keys;
    // The stop is a button's, clicked before the keys.
    bool stopByButton;
    int heldPresses;
    // A last press held back behind the end of the stopped output, once its file is written.
    bool pressAfterTheEnd;
    const wchar_t* toast;
    bool startsAgain;
  };
  const Case cases[] = {
      {"stop, start", false, 2, false, kWaits, true},
      {"stop, start, cancel", false, 3, false, kCalledOff, false},
      {"stop, start; cancel queued behind the end", false, 2, true, kCalledOff, false},
      {"a bar's stop button, start", true, 1, false, kWaits, true},
      {"a bar's stop button, start, cancel", true, 2, false, kCalledOff, false},
  };
  XTestInput input;
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(kSentinel, kCtrlAlt, VK_F12);
  main_->RegisterHotkeys(true);
  // Holds the interface thread while the keys are pressed 50 ms apart and the grabber's thread
  // queues them; they are handled once the sentinel behind them has come.
  const auto pressWhileHeld = [&](int presses, bool afterAButton) {
    const int sentinels = Arrived(kSentinel);
    if (afterAButton) {
      QMetaObject::invokeMethod(qApp, [this] { main_->StopRecording(); }, Qt::QueuedConnection);
      std::this_thread::sleep_for(50ms);
    }
    for (int i = 0; i < presses; ++i) {
      if (i > 0) std::this_thread::sleep_for(50ms);
      input.Key(XK_F9, kCtrlAltKeys);
    }
    input.Key(XK_F12, kCtrlAltKeys);
    std::this_thread::sleep_for(300ms);
    ASSERT_EVENTUALLY(Arrived(kSentinel) == sentinels + 1);
  };
  int files = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    Press(input, XK_F9);
    ASSERT_TRUE(WaitUntilRecording());
    const int serial = main_->record.outputSerial;
    const IRecOutput* stopped = Output();
    ASSERT_NO_FATAL_FAILURE(pressWhileHeld(k.heldPresses, k.stopByButton));
    if (k.pressAfterTheEnd) {
      // Held again from before the output lets go until the last key is queued behind its end.
      const auto deadline = std::chrono::steady_clock::now() + 30s;
      while (stopped->HasState(IRecOutput::kStateActive) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
      std::this_thread::sleep_for(50ms);
      ASSERT_NO_FATAL_FAILURE(pressWhileHeld(1, false));
    }
    const auto& texts = main_->GetToast()->GetTextWindows();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front()->GetWindowText(), k.toast);
    ASSERT_NO_FATAL_FAILURE(ExpectTheFileThenTheWaitingStart(input, k.startsAgain, serial, files));
  }
}

TEST_F(ControllerHotkeys, ASecondStartKeyUnderTheWindowTipClosesItAndAsksNothingMore) {
  HelperWindow window({"VelmarisTipped", "tipped", 0x808080, 100, 100, 320, 240});
  ASSERT_NE(window.window(), 0u);
  for (const CaptureWindowInfo& info : EnumCaptureWindows())
    if (info.handle == reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window.window()))) views_.pickedWindow = info;
  main_->setting.windowChangeTipOn = 1;
  ASSERT_EQ(main_->record.SwitchMode(kModeKeyWindow), 1);
  ASSERT_EQ(main_->record.modes.GetCurrentBuilder()->ShowOptions(0), 101);
  int tips = 0;
  // The tip waits for its answer in a loop of its own, where the key's second press comes.
  views_.tipWindowChange = [&] {
    if (++tips == 1) main_->PressStartStop();
    return 1;
  };
  main_->PressStartStop();
  EXPECT_EQ(tips, 1);
  // The one answer starts the one recording.
  ASSERT_TRUE(WaitUntilRecording());
  EXPECT_EQ(tips, 1);
}

}  // namespace
