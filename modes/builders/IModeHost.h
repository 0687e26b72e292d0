#pragma once
// What the builders ask of the controller and of the windows above them, one operation per
// call. The controller registers its own host; until then a headless one answers (its own
// settings; no windows, countdown, flash or drawing). GetModeHost never gives null.
//
// Threading: user-interface thread only.
#include <string>

#include "engine/output/RecOutputConfig.h"
#include "platform/win32/core/types.h"

class CFileSetting;
class IRecOutput;
class IRecSrc;

class IModeHost {
 public:
  virtual ~IModeHost() = default;

  // The controller's settings; never null.
  virtual CFileSetting* GetSetting() = 0;
  // Binds a new microphone or system-sound source to the device the settings choose.
  virtual int ApplyAudioDeviceSetting(IRecSrc* source) = 0;
  // Gives the recall that `output` holds its copy of the configuration, to name the finished
  // files by.
  virtual void SetRecallConfig(IRecOutput* output, const RecOutputConfig& config) = 0;

  // The main window and the loading window shown behind it while a file is finished; null when
  // there is none.
  virtual HWND GetMainWindow() = 0;
  virtual HWND GetLoadingWindow() = 0;
  // The floating bar.
  virtual void ShowFlow(int show, int flag) = 0;
  // The modal countdown: over `parent`, or without one centred on the monitor of that index.
  virtual int RunCountDown(HWND parent, int monitorIndex) = 0;
  // Flashes a desktop rectangle after a screenshot.
  virtual void Flash(int left, int top, int right, int bottom) = 0;
  // The drawing tools: the tool bar and the board it draws on (null when there are none).
  virtual HWND GetPaintToolWindow() = 0;
  virtual HWND GetPaintBoardWindow() = 0;
  virtual void MovePaintBoard(const RECT& rect) = 0;
  virtual void DeletePaintHistory() = 0;
  virtual void SavePaintSnapshot() = 0;
  // A modal notice with one button, over the top window of the dialog registry.
  virtual int ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) = 0;
};

// Installs `host` (not owned); null goes back to the headless host.
void SetModeHost(IModeHost* host);
IModeHost* GetModeHost();
