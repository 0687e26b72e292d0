#include "app/helpers/time_texts.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"
#include "foundation/time/date_time.h"

namespace {

constexpr wchar_t kTimeTextFormat[] = L"%04d%02d%02d_%02d\uFF1A%02d\uFF1A%02d";
constexpr wchar_t kTimeStampMsFormat[] = L"%04d%02d%02d_%02d%02d%02d%04d";
constexpr wchar_t kDateTimeFormat[] = L"%04d/%02d/%02d/ %02d:%02d:%02d";

std::atomic<int> counter{0};

}  // namespace

std::wstring GetTimeText() { return FormatLocalTime(kTimeTextFormat); }

std::string GetTimeTextUtf8() { return WideToUtf8Str(GetTimeText()); }

std::wstring FormatTimeStampMs(const SYSTEMTIME& time) {
  return FormatW(kTimeStampMsFormat, time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                 time.wMilliseconds);
}

std::wstring GetTimeStampMsNow() { return FormatLocalTime(kTimeStampMsFormat); }

std::wstring GetDateTimeText() { return FormatLocalTime(kDateTimeFormat); }

std::tm UtcTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  return utc;
}

std::int64_t GetTimeNumber() {
  const std::tm utc = UtcTimeNow();
  const std::int64_t year = utc.tm_year % 100;
  return ((((year * 100 + utc.tm_mon + 1) * 100 + utc.tm_mday) * 100 + utc.tm_hour) * 100 + utc.tm_min) * 100 +
         utc.tm_sec;
}

std::wstring NextCounterText() { return FormatW(L"%d", counter.fetch_add(1)); }
