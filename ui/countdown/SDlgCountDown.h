#pragma once
// The count before a recording starts: a modal, topmost window with the count animation and, under
// it, the hotkeys to start or stop, pause, show the main window and show the floating bar, as
// currently set. It ends with 1 when the animation has played to its end; a pause (hotkey 2)
// freezes the picture and a second one goes on from it. The registry ends it with 8 to the modal
// loop (100 to the registry). Without a parent it can be centred on a monitor of the capture
// engine's list; over a parent it is centred on it, at a scale that fits inside it where the
// desktop's scale would make it larger. Toasts stand clear of it while it shows.
//
// While open it announces itself through the handler given to SetOpenedHandler (itself when it
// opens, null when it ends), so that the main window can pass hotkey 2 on to it.
//
// Threading: user-interface thread only.
#include <functional>

#include "uikit/host/SDlgBase.h"

class SAnimateImgWndEx;

namespace SOUI {

class SDlgCountDown : public SDlgBase {
 public:
  // What the modal loop gets when the count played to its end, or when the registry closed it.
  static constexpr int kCountEnded = 1;
  static constexpr int kClosedByRecall = 8;

  SDlgCountDown();
  ~SDlgCountDown() override;

  void SetCenterMonitor(int monitorIndex);
  void SetOpenedHandler(std::function<void(SDlgCountDown*)> handler) { onOpened_ = std::move(handler); }

  void TogglePause();
  void Pause();
  void Resume();
  bool IsRunning() const { return running_; }

  int CloseByRecall() override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  void ShowHotkeys();
  void CentreOnMonitor();
  // Over its owner (a recorded region's frame): as large as fits in it, down to 100 %, centred.
  void FitAndCentreOnOwner();
  void Announce(SDlgCountDown* shown);

  ::SAnimateImgWndEx* animate_ = nullptr;
  bool running_ = true;
  bool ended_ = false;
  bool centre_ = false;
  int monitorIndex_ = 0;
  std::function<void(SDlgCountDown*)> onOpened_;
};

}  // namespace SOUI
