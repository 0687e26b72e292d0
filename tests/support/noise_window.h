#pragma once
// A window over the whole screen, under every other window, showing new random noise about twenty
// times a second: pictures a recording of the screen cannot compress, so that its files grow by
// megabytes within seconds. A client of the display of its own, drawn from a thread of its own;
// gone with the object.
#include <atomic>
#include <thread>
#include <vector>

struct _XDisplay;

class NoiseWindow {
 public:
  NoiseWindow();
  ~NoiseWindow();
  NoiseWindow(const NoiseWindow&) = delete;
  NoiseWindow& operator=(const NoiseWindow&) = delete;

  bool IsShown() const { return window_ != 0; }

 private:
  void Draw();

  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  std::vector<unsigned long> tiles_;
  std::atomic<bool> stop_{false};
  std::thread drawer_;
};
