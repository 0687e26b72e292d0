#include "dialogs/rectask/rectask_numbers.h"

#include <algorithm>

#include "app/settings/CFileSetting.h"
#include "platform/win32/core/wide_numbers.h"

namespace {

std::int64_t ClampedAutoStop(std::int64_t ms) { return std::clamp(ms, kMinAutoStopMs, kMaxAutoStopMs); }

}  // namespace

bool CommitNumberBox(const std::wstring& box, const std::wstring& text, CFileSetting& setting) {
  const std::int64_t value = _wtoll(text);
  const std::int64_t old = setting.autoStopTime;
  if (box == L"edit_subsection_duration") {
    setting.segmentDuration = std::clamp<std::int64_t>(value, 1, kMaxSegmentMinutes) * kMsPerMinute;
  } else if (box == L"edit_subsection_size") {
    setting.segmentSize = std::clamp<std::int64_t>(value, 1, kMaxSizeMiB) * kBytesPerMiB;
  } else if (box == L"edit_auto_stop_size") {
    setting.autoStopSize = std::clamp<std::int64_t>(value, 1, kMaxSizeMiB) * kBytesPerMiB;
  } else if (box == L"edit_auto_stop_hour") {
    setting.autoStopTime = ClampedAutoStop(std::clamp<std::int64_t>(value, 0, kMaxAutoStopHours) * kMsPerHour +
                                           old % kMsPerHour);
  } else if (box == L"edit_auto_stop_minute") {
    const std::int64_t minutes = std::clamp<std::int64_t>(value, 0, 59);
    setting.autoStopTime = ClampedAutoStop((old / kMsPerHour * 60 + minutes) * kMsPerMinute + old % kMsPerMinute);
  } else if (box == L"edit_auto_stop_second") {
    setting.autoStopTime = ClampedAutoStop(old - old % kMsPerMinute + std::clamp<std::int64_t>(value, 0, 59) * 1000);
  } else {
    return false;
  }
  return true;
}
