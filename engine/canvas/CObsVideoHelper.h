#pragma once
// Changes the canvas size (base = output size), the frame rate and the graphics adapter on the
// engine's core and restarts libobs video so that they take effect. A failed restart after a
// canvas change is shown to the user with the core's error text.
//
// Threading: user-interface thread only (the message box is modal).
#include <utility>

class CObsVideoHelper {
 public:
  // Made on first use, never deleted.
  static CObsVideoHelper* GetInstance();

  // 1 when a video restart was attempted (also when it failed: the size stays stored); 0 for a
  // width or height of 0 or less, or a size equal to the core's, which is left as it is.
  int SetCanvasSize(int width, int height);
  // The first monitor's size, restarting video whether or not the size changed.
  void SetCanvasToMonitor();
  // 1 when changed (video restarted), 0 when the core's whole frames per second are equal.
  int SetFrameRate(int fps);
  // 1 when changed (video restarted), 0 when equal.
  int SetAdapter(int adapter);
  // Stores the size on the core; 1 when it differed from the core's, 0 when equal.
  int StoreCanvasSize(int width, int height);

 private:
  CObsVideoHelper() = default;
  // Restarts video; a failure is shown to the user.
  void ResetVideoOrTell();
};

// Width and height of the first monitor enumerated; the default canvas size without monitors.
std::pair<int, int> GetPrimaryMonitorSize();
