#pragma once
// A whole monitor as a capture source. Buttons: 0 left, 1 right.
//
// Threading: user-interface thread only.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/sources/IRecSrc.h"

class IRecSrcMonitor : public IRecSrc {
 public:
  // Switches between the usual and the compatible way of capturing (see CObsRecSrcMonitor).
  virtual void SetCompatibleMode(bool on) = 0;
  virtual void SetMonitor(int index) = 0;
  virtual void SetCaptureCursor(bool on) = 0;
  virtual void SetClickAnimation(int button, bool on) = 0;
  virtual void SetClickColor(int button, int color) = 0;
  virtual void SetClickRadius(int button, int radius) = 0;
  virtual void SetScaleSize(int width, int height) = 0;
  virtual std::pair<int, int> GetScaleSize() = 0;
  virtual bool GetClickAnimation(int button) = 0;
  virtual int GetClickColor(int button) = 0;
  virtual int GetClickRadius() = 0;
  virtual int GetMonitor() = 0;
  virtual bool GetCaptureCursor() = 0;
  // Display name of each monitor ("<label>: <W>x<H> @ <X>,<Y>") -> its monitor index.
  virtual std::map<std::string, int> GetMonitorList() = 0;
  // How many pictures the capture has taken: it takes none while nothing records and no preview
  // on the screen shows it.
  virtual std::uint64_t GetGrabCount() = 0;
};
