#pragma once
// One recording mode: it owns the saved description of its scene (a task memo) and the live
// scene made from it, is stored as a "mode" element, and starts, pauses and stops a recording
// through the output the controller hands it before each start (not owned).
//
// Results: see mode_results.h; some operations answer plain 0 and 1 as said.
// Threading: user-interface thread only.
#include <map>
#include <string>
#include <utility>

#include "modes/builders/IModeUI.h"
#include "modes/builders/IModeWtmrk.h"
#include "modes/builders/mode_results.h"
#include "modes/memo/IXmlObject.h"
#include "platform/win32/core/types.h"

class CMemoTask;
class IRecOutput;
class IRecTask;

// Monitor index -> desktop rectangle.
using MonitorTable = std::map<int, RECT>;

class IModeBuilder : public IXmlObject, public IModeWtmrk, public IModeUI {
 public:
  ~IModeBuilder() override = default;

  // Makes the scene from `memo`; 0 for a null memo.
  virtual int Build(CMemoTask* memo) = 0;
  // Replaces the memo by a snapshot of the live scene (without its watermarks) and returns it.
  virtual CMemoTask* Capture() = 0;
  CMemoTask* GetMemoTask() const { return memo_; }
  // The builder owns its memo: a different one replaces and frees the old one.
  void SetMemoTask(CMemoTask* memo);
  void SetRecTask(IRecTask* task) { task_ = task; }
  IRecTask* GetRecTask() const { return task_; }
  void SetRecOutput(IRecOutput* output) { output_ = output; }
  IRecOutput* GetRecOutput() const { return output_; }
  virtual int GetModeType() = 0;
  // (0, 0) sizes the canvas for the mode's own content.
  virtual int ResizeCanvas(int width, int height) = 0;
  std::pair<int, int> GetCanvasSize() const { return {canvasWidth_, canvasHeight_}; }
  virtual void TakeScreenshot() = 0;
  virtual int ShowOptions(int flag) = 0;
  virtual int SetDevice(std::wstring deviceId) = 0;
  // Starts (1) or stops (0) a recording.
  virtual int StartStop(int start) = 0;
  // Pauses (1) or resumes (0).
  virtual int Pause(int pause) = 0;
  // After an output that ended by itself (its limit, a full disk): the stop's steps but the
  // output's own stop. 100 when there is nothing to finish.
  virtual int FinishStop() { return kModeNothing; }
  // The desktop rectangle being recorded; only the screen modes have one (empty otherwise).
  virtual RECT GetCaptureRect(const MonitorTable&) { return RECT{0, 0, 0, 0}; }

  int countdownAllowed = 1;
  int settingsAudioAllowed = 1;

 protected:
  CMemoTask* memo_ = nullptr;
  IRecTask* task_ = nullptr;
  IRecOutput* output_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
};
