#pragma once
// The windows a recording mode uses while it starts, records and stops: the main window and its
// loading window, the floating bar, the countdown, the screenshot flash, the drawing tools, a
// notice, the custom area's region dialog and frame, the device modes' preview, and the window
// mode's picker, warning and watcher. Both seams upward carry them: the builders' host, and the
// controller's record views, to which the controller's host passes them on. The optional ones
// answer as if there were no such windows unless overridden: the region dialog cancelled, no
// frame, no preview, the picker cancelled (100), the warning goes on (1), no watcher.
//
// Threading: user-interface thread only.
#include <string>

#include "engine/enum/window_enum.h"
#include "engine/task/SourceTransform.h"
#include "platform/win32/core/types.h"

class IRecSrcWindow;
class IRecTask;

// What the region dialog of the custom-area mode answers.
struct CropChoice {
  // 101 confirmed; anything else leaves crop and canvas as they are.
  int result = 100;
  // The chosen rectangle, relative to the top-left corner of the chosen monitor.
  RECT region{0, 0, 0, 0};
  // The chosen monitor, an index of the crop monitor table (crop_monitor_table.h).
  int monitorIndex = 0;
};

class IModeWindows {
 public:
  virtual ~IModeWindows() = default;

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
  // The custom-area mode's region dialog for the task's scene, run modally; it fills the crop
  // monitor table. Without one the choice is cancelled.
  virtual CropChoice RunOptionCrop(IRecTask* /*task*/) { return CropChoice{}; }
  // A new frame window outlining the recorded area while recording (hidden; null when there is
  // none). The caller initialises, shows and closes it.
  virtual HWND CreateCropView() { return nullptr; }
  // Places the frame around the area that `insets` leave of the monitor of that index.
  virtual void SetCropViewRegion(HWND /*view*/, int /*monitorIndex*/, const SourceCrop& /*insets*/) {}
  // A modal notice with one button, over the top window of the dialog registry.
  virtual int ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) = 0;
  // The preview of the device modes: a new window without parent, to which the mode sends
  // WM_INITDIALOG and, when it is done with it, posts WM_CLOSE. Null where there is none (headless,
  // and until the user interface has one).
  virtual HWND CreateDevicePreview() { return nullptr; }
  // Shows the preview with `task`'s scene on its player; hides it (task null) with the player let
  // go of the scene.
  virtual void ShowDevicePreview(HWND /*preview*/, int /*show*/, IRecTask* /*task*/) {}

  // The window picker, modal over the top window of the dialog registry: 101 confirmed (`chosen`
  // is the selected window, all empty when none was selected), 102 declined, 100 closed by the
  // registry; `chosen` stays as it was otherwise.
  virtual int RunSelWindow(CaptureWindowInfo& /*chosen*/) { return kPickerClosed; }
  // The modal warning that the recorded window may change; 1 to go on with the start.
  virtual int RunTipWindowChange() { return kGoOn; }
  // The modeless watcher of `source`'s window, shown while the mode records; null when none.
  virtual HWND CreateWindowWatcher(IRecSrcWindow* /*source*/) { return nullptr; }
  virtual void DestroyWindowWatcher(HWND /*watcher*/) {}

 private:
  static constexpr int kPickerClosed = 100;
  static constexpr int kGoOn = 1;
};
