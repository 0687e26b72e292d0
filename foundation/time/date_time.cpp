#include "foundation/time/date_time.h"

#include <cerrno>
#include <chrono>
#include <cwchar>

#include "foundation/text/text_format.h"
#include "platform/win32/dialogs/message_box.h"

namespace {

constexpr std::size_t kTextBufferSize = 260;
constexpr wchar_t kDateTimeFormat[] = L"%Y%m%d#%H-%M-%S";
constexpr wchar_t kDateTimeDashFormat[] = L"%Y-%m-%d#%H-%M-%S";
constexpr wchar_t kDateTimeError[] = L"Error,GetDateTime";
constexpr wchar_t kTimeErrorCaption[] = L"GetLocalTimeValue";

std::wstring FormatTm(const wchar_t* format, const std::tm& time) {
  wchar_t buffer[kTextBufferSize] = {};
  std::wcsftime(buffer, kTextBufferSize, format, &time);
  return buffer;
}

// Breaks a time value down into local time; the error number on failure, 0 on success.
int BreakDown(std::int64_t value, std::tm& out) {
  const auto seconds = static_cast<std::time_t>(value);
  errno = 0;
  if (localtime_r(&seconds, &out) == nullptr) return errno != 0 ? errno : EINVAL;
  return 0;
}

}  // namespace

std::wstring GetDateTime() {
  std::tm local{};
  if (BreakDown(std::time(nullptr), local) != 0) return kDateTimeError;
  return FormatTm(kDateTimeFormat, local);
}

std::wstring FormatLocalTime(const wchar_t* format) {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::tm local{};
  BreakDown(ms / 1000, local);
  return FormatW(format, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec, static_cast<int>(ms % 1000));
}

std::wstring FormatDateTime(const std::tm& time) { return FormatTm(kDateTimeDashFormat, time); }

std::wstring FormatTime64(std::int64_t value) {
  std::tm local{};
  if (BreakDown(value, local) != 0) return {};
  return FormatTm(kDateTimeDashFormat, local);
}

bool LocalTimeOf(std::int64_t value, std::tm& out) { return BreakDown(value, out) == 0; }

std::int64_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month > 0 ? month - 1 : 0;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // summer or winter time is the time zone's call, not ours
  return static_cast<std::int64_t>(std::mktime(&local));
}

bool GetLocalTimeValue(std::int64_t& out, bool showError) {
  const std::int64_t now = std::time(nullptr);
  std::tm local{};
  const int error = BreakDown(now, local);
  if (error != 0) {
    if (showError) ShowTimeError(error);
    return false;
  }
  out = now;
  return true;
}

void ShowTimeError(int code) {
  MessageBoxW(nullptr, ErrorCodeText(static_cast<unsigned>(code)).c_str(), kTimeErrorCaption, MB_OK);
}
