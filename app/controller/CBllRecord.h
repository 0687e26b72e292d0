#pragma once
// The recording part of the controller: the modes by key, the one current output (made and
// destroyed through the engine's output factory, a fresh one for every start), and the settings
// that reach every mode at once (monitor, camera, sound). It registers the controller's mode host
// while it lives; at its end it saves the modes (without the scheduled recording's builder).
//
// The scheduled recordings live here too: their manager, the list's data side and the recall
// their outputs report to. At the end every scheduled run is freed and the scheduler ended first,
// before anything those runs use goes.
//
// Threading: user-interface thread only, but RefreshTimerList, which any thread may call.
#include <memory>
#include <string>
#include <utility>

#include "app/controller/CAdpaterTimerTask.h"
#include "app/controller/CMgrRecTimer.h"
#include "app/controller/COutRecallOfNormal.h"
#include "app/controller/COutRecallOfTimer.h"
#include "app/modeset/CMgrMode.h"
#include "modes/scheduler/timer_clock.h"

class CFileSetting;
class CMgrMainThreadTask;
class CWtmrkListData;
class ControllerModeHost;
class IRecOutput;

class CBllRecord {
 public:
  // `setting` (not owned) outlives the recording part; `clock` is the scheduled recordings' "now".
  explicit CBllRecord(CFileSetting* setting, TimerClock clock = LocalClock);
  ~CBllRecord();
  CBllRecord(const CBllRecord&) = delete;
  CBllRecord& operator=(const CBllRecord&) = delete;

  // The seven modes, loaded from the mode list file, full screen current, the first output. 1.
  int CreateModes();
  // 1; 0, changing nothing, for a key without builder. Sound only turns both sound sources on
  // when both are off; the mode chosen after it turns them off again unless the person chose anew.
  int SwitchMode(const std::wstring& key);
  // Destroys the current output and makes a new one. 1.
  int CreateOutput(bool scheduled);
  // The builder's result; 0 without a current builder, and 0 for a start while the current
  // output is still starting, active or stopping (nothing is destroyed then) or while another
  // start still runs (its tip or countdown: it holds the current output).
  int StartStop(bool start, bool scheduled);
  // Whether the current output is starting or recording (and has not ended).
  bool IsRecordingOrStarting() const;
  // Whether the current output is finishing its file after a stop: the main window is back, and a
  // start now has to wait until the output let go. A stop asked here counts from the moment it
  // was asked until its end was handled, whatever libobs did meanwhile: the keys queued behind it
  // are taken against what it made of the recording.
  bool IsFinishingFile() const;
  // A start asked while the last file is finished waits for the output to let go; asked once more,
  // it is called off, so that every later press of the key keeps its meaning. True when a start
  // waits now.
  bool ToggleStartOnceFinished() { return startOnceFinished_ = !startOnceFinished_; }
  // Whether a start waits: from its key until it runs, also once the output let go, so that a
  // press queued before it runs calls it off.
  bool IsStartWaiting() const { return startOnceFinished_; }
  // The waiting start, taken as it runs (none: false).
  bool TakeStartOnceFinished() { return std::exchange(startOnceFinished_, false); }
  // A stop asked while the current output is still starting (its countdown runs): the start stops
  // the recording as soon as it runs.
  void StopOnceStarted() { stopOnceStarted_ = true; }
  // Recording is refused while the engine did not start: a box gives the engine's reason.
  void TellWhyNotRecording();
  int Pause(bool pause);
  // The camera mode's builder, or outside it the camera picture's: 101 when one took the device.
  int SetCameraDevice(const std::wstring& device);
  int ResetCameraSource(const std::wstring& resolution);
  // 1 when the current monitor source changed monitors; 0 without one or for its own index.
  int SetMonitor(int index);
  int SetAudioEnabled(int microphone, int systemSound);
  int SetAudioMuted(int microphone, int systemSound);
  int SetAudioVolumes(float microphone, float systemSound);
  // The current builder's canvas; without one the engine's video (0 x 0 becoming 1000 x 600).
  int SetCanvasSize(const std::wstring& key, int width, int height);

  CFileSetting* GetSetting() const { return setting_; }
  // The recall of the current output (the scheduled one's or the ordinary one).
  COutRecallOfNormal& CurrentRecall();
  const COutRecallOfNormal& CurrentRecall() const;

  // Loads the scheduled recordings from their queue file and links the list and the recall to
  // this part and the manager. 1.
  int InitTimerPart(const std::wstring& queuePath);
  // Tells the list's observers, on the user-interface thread, that the records changed.
  void RefreshTimerList();

  CMgrRecTimer timerMgr;
  CAdpaterTimerTask timerTaskAdapter;
  // The watermark list scheduled recordings take their watermarks from (none: none).
  std::shared_ptr<CWtmrkListData> wtmrkList;
  CMgrMode modes;
  // Every ordinary output reports to it; declared after the modes, so that handlers still pending
  // at the end run while the modes exist.
  COutRecallOfNormal normalRecall{this};
  COutRecallOfTimer timerRecall{this};
  IRecOutput* curOutput = nullptr;
  // Counts the outputs made, so that one output can be told from a later one at the same address.
  int outputSerial = 0;

 private:
  ModeBuilderPtr CameraBuilder() const;
  // The builder's stop of the current recording, taken from the moment it is asked.
  int Stop(IModeBuilder& builder);

  CFileSetting* setting_;
  // Sound only turned both sources on over the person's 不录声音: the other modes give it back,
  // unless the person chose the sound anew meanwhile.
  bool soundOffBeforeVoice_ = false;
  bool stopOnceStarted_ = false;
  bool startOnceFinished_ = false;
  // The output whose stop was asked here (none: none), until a new output is made.
  const IRecOutput* stopAsked_ = nullptr;
  // Set while a start runs (its nested loops: the window mode's tip, the countdown).
  bool startRunning_ = false;
  std::unique_ptr<ControllerModeHost> host_;
  // Carries the list's refreshes; declared last, so that refreshes still pending at the end run
  // while the list exists.
  std::unique_ptr<CMgrMainThreadTask> mainThreadTask_;
};
