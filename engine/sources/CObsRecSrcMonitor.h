#pragma once
// The monitor source: records one whole monitor through "monitor_capture", or through
// "monitor_compatable_capture" in compatibility mode. Its pixel size is read from the monitor
// list of the libobs source; the scale size it reports is the monitor's own size.
//
// Threading: user-interface thread only.
#include "engine/sources/CObsRecSrcBase.h"
#include "engine/sources/IRecSrcMonitor.h"

class CObsRecSrcMonitor : public CObsRecSrcBase<IRecSrcMonitor> {
 public:
  CObsRecSrcMonitor();

  int GetType() override;
  std::pair<int, int> GetSize() override;
  IRecSrc* Clone() override;

  void SetCompatibleMode(bool on) override;
  void SetMonitor(int index) override;
  void SetCaptureCursor(bool on) override;
  void SetClickAnimation(int button, bool on) override;
  void SetClickColor(int button, int color) override;
  void SetClickRadius(int button, int radius) override;
  void SetScaleSize(int width, int height) override;
  std::pair<int, int> GetScaleSize() override;
  bool GetClickAnimation(int button) override;
  int GetClickColor(int button) override;
  int GetClickRadius() override;
  int GetMonitor() override;
  bool GetCaptureCursor() override;
  std::map<std::string, int> GetMonitorList() override;
  std::uint64_t GetGrabCount() override;

  // Reads the selected monitor's pixel size from the monitor list; an index that is not listed
  // keeps the previous size.
  void UpdateMonitorSize();

 private:
  int width_ = 0;
  int height_ = 0;
  int sizeWidth_ = 0;
  int sizeHeight_ = 0;
};

// Whether the libobs build offers the compatible monitor capture kind.
bool IsCompatibleCaptureAvailable();

// The creator the source factory registers for RecSrcMonitor.
IRecSrc* CreateMonitorSource();
