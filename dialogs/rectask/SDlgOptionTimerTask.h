#pragma once
// "录屏任务" (the editor): one new scheduled recording — a name, once or every day, a start, a
// length of at most a day, full screen of a monitor, a custom area or sound only, and the sound
// sources. "创建" checks the entries (the first failing check shows why, and the editor stays
// open with the entries as typed), then asks the manager for collisions with the stored tasks,
// and stores the task when there are none (1); a task the scheduler still refuses is told of in
// the same way. Cancel, close and Esc end it with 8.
//
// The editor's "now" is the scheduler's clock, so that its proposals and checks agree with what
// the scheduler will do.
//
// Threading: user-interface thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/core/types.h"
#include "uikit/host/SDlgOption.h"

class CAdpaterTimerTask;
class CDataTimerRec;
class CMgrRecTimer;
class CTimerDate;

namespace SOUI {

class SComboBoxEx;

class SDlgOptionTimerTask : public SDlgOption {
 public:
  static constexpr INT_PTR kCreated = 1;
  // The mode list's values.
  static constexpr int kModeFullscreen = 0;
  static constexpr int kModeCustomArea = 2;
  static constexpr int kModeSound = 6;

  explicit SDlgOptionTimerTask(CAdpaterTimerTask* tasks);

  BOOL _HandleEvent(EventArgs* evt) override;
  void OnInitDialog() override;

  // Checks the entries and stores the task; the editor ends only when it was stored.
  void OnCreateTask();
  // The options of the chosen mode: a monitor, the custom area's size, or none.
  void UpdateModePage();
  // The region dialog; a confirmed region becomes the custom area's.
  void SelectRegion();
  // One second more or less, within 00:00:00 and 24:00:00.
  void OnDurationStep(bool up);
  // An hour above 24 or a minute or second above 60 becomes "01".
  void OnDurationEdit(SWindow* edit);
  // The three boxes' length in milliseconds (minutes and seconds of 60 count whole).
  std::int64_t GetDurationMs();

  int GetRegionMonitor() const { return regionMonitor_; }
  const RECT& GetRegion() const { return region_; }
  const std::array<int, 4>& GetRegionMargins() const { return margins_; }

 private:
  void InitControls();
  int DurationSeconds();
  void ShowDuration(int totalSeconds);
  // Stores the task unless the manager finds a collision, which a box then lists, or its scheduler
  // refuses it, which a box tells why.
  bool StoreTask(CTimerDate& date, CDataTimerRec& record);
  void ShowRefusal(const std::vector<std::wstring>& lines);

  CAdpaterTimerTask* tasks_;
  CMgrRecTimer* manager_;
  bool initialised_ = false;
  int regionMonitor_ = 0;
  RECT region_{0, 0, 0, 0};
  std::array<int, 4> margins_{0, 0, 0, 0};
  SWindow* name_ = nullptr;
  SWindow* everyday_ = nullptr;
  SWindow* start_ = nullptr;
  SWindow* hours_ = nullptr;
  SWindow* minutes_ = nullptr;
  SWindow* seconds_ = nullptr;
  SComboBoxEx* mode_ = nullptr;
  SComboBoxEx* monitor_ = nullptr;
  SComboBoxEx* voice_ = nullptr;
};

}  // namespace SOUI
