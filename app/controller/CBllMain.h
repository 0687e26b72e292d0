#pragma once
// The one controller between the windows and the recording machinery: it owns the settings, the
// recorded-file list, the shared watermark list, a background-task pool and the recording part.
// Made on first use (GetInstance), initialised once by the start-up, deleted by the start-up after
// the message loop.
//
// State bit 1 (leaving) is set when the user confirmed leaving while a recording ran or started:
// once that recording has ended, WM_EXIT_APP brings the main window back to Exit.
//
// The operations live in one file per concern (CBllMain.cpp: life, Init and the views' refresh;
// CBllMainExit.cpp: leaving); further commands add their own files.
//
// Threading: user-interface thread only; nothing here takes a lock.
#include <memory>
#include <string>

#include "app/controller/CBllRecord.h"
#include "app/controller/CSingleton.h"
#include "app/filelist/CAdapterListFile.h"
#include "app/settings/CFileSetting.h"
#include "foundation/state/CStateUtil.h"
#include "foundation/tasks/CMgrTask.h"

class CWtmrkListData;
class SDlgToast;
class UnreadableSettingsNotice;

// The mode key of a character of the main window's mode list ('2' to '7'); empty for others.
std::wstring GetModeKeyByDigit(int digit);

class CBllMain final : public CSingleton<CBllMain>, public CStateUtil {
 public:
  static constexpr int kStateLeaving = 1;

  // Stops the camera tasks and deletes the controller's windows, then the members: the task pool,
  // the recording part (it saves the mode list), the watermark list, the file list (it writes its
  // data file) and last the settings.
  ~CBllMain();

  // The modes, the windows, the watermark list given to every mode, the camera device list and
  // the saved mode, once, after the engine exists. 1.
  int Init();
  // While a recording runs or starts: asks the user; on OK marks leaving, ends a countdown and
  // stops, and the program leaves once the recording has ended (0). While a stop asked before is
  // under way, marks leaving without asking (0). Otherwise the main window is destroyed, which
  // ends the message loop (1).
  int Exit();
  // The main view and the floating bar show the current mode and its recording's state.
  void ApplyCurrentMode();

  // By the current output's state: nothing (0) without one or while it starts; else resumes a
  // paused one, pauses a running one or starts a fresh one (1). While the last file is still
  // finished, the start waits for it (asked again, it is called off), and a toast says so.
  int StartOrPause();
  // The one way every stop goes, by key, button, limit or leave: the current builder's stop (which
  // also ends a countdown), unless the recording's stop was asked already.
  void StopRecording();
  // The start-and-stop key: a start that still counts down stops once it runs, a recording stops,
  // and otherwise the open dialogs close and StartOrPause starts.
  void PressStartStop();
  // On every tick of the record bar, with the recorded seconds: keeps the time text and stops a
  // recording that reached a limit (record_limits.h), once per output and only while it runs.
  // 2 without an output, 1 stopped for a full disk, 3 for a full GIF, else 0.
  int CheckRecordLimits(int seconds);
  // Every hotkey of the settings on the main window: registered (status 0, or -1 when refused;
  // 100 without a key), or with false unregistered (status 100).
  void RegisterHotkeys(bool enable);
  // The settings dialog, then the hotkeys registered anew and the mode shown again.
  void ShowSettings();
  // The watermark editor; the main view shows the mode again unless the editor did nothing.
  void EditWatermarks();
  void ShowKeyboardOptionDlg();
  // The current mode's own options (the window mode's picker); a change switches to the mode
  // again. The builder's result, 100 without a builder.
  int ShowModeOptions();
  // The main window's mode list picked `newDigit` ('2' to '7'). The camera mode while its devices
  // load or when none was found is refused with a box (102); otherwise the mode switches and shows
  // its options, and switches back when they were cancelled (102). 101 for a mode without builder.
  int SwitchToCameraMode(int newDigit, int previousDigit);
  // Segments and automatic stop are not used together: with both on, a toast says so, `out` is
  // set to 0 and the result is -1; otherwise 0.
  int CheckSegmentAutoStop(int& out);
  // Whether the current output is starting or recording (and has not ended).
  bool IsRecordingOrStarting() const;
  // The toast, made hidden on first use.
  SDlgToast* GetToast();

  // The clock the scheduled recordings of controllers made from now on read (none: the local
  // wall clock), so that tests move time instead of waiting for it.
  static void SetTimerClock(TimerClock clock);

  // The settings are declared first, so that the recording part and the handlers it still runs
  // at its end can read them.
  CFileSetting setting;
  CAdapterListFile fileList;
  // The list's data part, all the controller and the modes read of it.
  std::shared_ptr<CWtmrkListData> wtmrkList;
  CBllRecord record{&setting, TimerClockForNew()};
  CMgrTask taskPool;

 private:
  friend class CSingleton<CBllMain>;
  CBllMain();

  static TimerClock TimerClockForNew();
  // Init's last step: the mode of "ui_mode" when it has a builder, else full screen stays.
  void SwitchToSavedMode();

  struct ToastDeleter {
    void operator()(SDlgToast* toast) const;
  };
  std::unique_ptr<SDlgToast, ToastDeleter> toast_;
  // Made once the main window is there to show it.
  std::unique_ptr<UnreadableSettingsNotice> settingsNotice_;
  // The output (by CBllRecord::outputSerial) a limit stopped already; 0 for none.
  int limitStoppedSerial_ = 0;
};
