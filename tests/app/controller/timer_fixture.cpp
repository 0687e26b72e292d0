#include "tests/app/controller/timer_fixture.h"

#include <fstream>
#include <iterator>

#include "app/helpers/text_conversions.h"
#include "app/helpers/time_texts.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/factory/CreateModeBuilder.h"

std::string LogBytes(const std::wstring& entries) {
  std::string bytes = "\xFF\xFE";
  const auto put = [&bytes](wchar_t c) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
  };
  for (wchar_t c : entries) {
    if (c == L'\n') put(L'\r');
    put(c);
  }
  return bytes;
}

std::wstring LogEntry(const SYSTEMTIME& now, const std::wstring& name, const SYSTEMTIME& start,
                      const std::wstring& reason) {
  return L"\n" + FormatTimeStampMs(now) + L"\n任务名称：“" + name + L"”\n开始时间：“" + FormatTimeStampMs(start) +
         L"”\n失败原因：" + reason + L"\n";
}

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(WideToOem(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CDataTimerRec MakeRecord(const std::wstring& name, const CTimerDate& date, int modeType) {
  CDataTimerRec record;
  record.name = name;
  record.modeName = L"全屏录制";
  record.modeType = modeType;
  record.date = date;
  record.builder.reset(CreateModeBuilder(modeType));
  return record;
}

CDataTimerRec MakeFullscreenRecord(const std::wstring& name, const CTimerDate& date) {
  CDataTimerRec record = MakeRecord(name, date, 0);
  record.builder->Build(nullptr);
  record.builder->Capture();
  return record;
}

SYSTEMTIME OnDay(int day, int hour, int minute, int second) {
  const std::uint64_t first = FileTimeValueOf(At(2026, 5, 4, 0, 0));
  SYSTEMTIME t = SystemTimeOfValue(first + static_cast<std::uint64_t>(day) * CTimerDate::kUnitsPerDay);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  t.wMilliseconds = 0;
  t.wDayOfWeek = 0;
  return t;
}
