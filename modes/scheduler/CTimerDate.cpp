#include "modes/scheduler/CTimerDate.h"

std::uint64_t FileTimeValueOf(const SYSTEMTIME& time) {
  FILETIME file{};
  if (!SystemTimeToFileTime(&time, &file)) return 0;
  return (static_cast<std::uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

SYSTEMTIME SystemTimeOfValue(std::uint64_t value) {
  const FILETIME file{static_cast<DWORD>(value & 0xFFFFFFFF), static_cast<DWORD>(value >> 32)};
  SYSTEMTIME time{};
  FileTimeToSystemTime(&file, &time);
  return time;
}

int CTimerDate::CompareRange(const CTimerDate& other) const {
  const std::uint64_t startA = GetStartFileTime();
  const std::uint64_t endA = GetEndFileTime();
  const std::uint64_t startB = other.GetStartFileTime();
  const std::uint64_t endB = other.GetEndFileTime();
  if (startA < endB) {
    if (endA < startB) return kEndsBefore;
    return endA >= endB ? kReachesEnd : kEndsWithin;
  }
  if (startA > endB) return kStartsAfter;
  return endA > endB ? kStartsAtEnd : kEmptyAtEnd;
}

bool CTimerDate::IsBefore(const CTimerDate& other) const { return CompareRange(other) == kEndsBefore; }

int CTimerDate::CompareTime(const SYSTEMTIME& time) const { return CompareTimeValue(FileTimeValueOf(time)); }

int CTimerDate::CompareTimeValue(std::uint64_t value) const {
  if (value < GetStartFileTime()) return kTimeBeforeStart;
  if (value > GetEndFileTime()) return kTimeAfterEnd;
  return kTimeWithin;
}

int CTimerDate::CompareNow() const {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return CompareTime(now);
}

SYSTEMTIME CTimerDate::GetStartTime() const { return start; }

SYSTEMTIME CTimerDate::GetEndTime() const { return SystemTimeOfValue(GetEndFileTime()); }

std::uint64_t CTimerDate::GetStartFileTime() const { return FileTimeValueOf(start); }

std::uint64_t CTimerDate::GetEndFileTime() const { return GetStartFileTime() + duration * kUnitsPerMillisecond; }

void CTimerDate::AddDay() { start = SystemTimeOfValue(GetStartFileTime() + kUnitsPerDay); }

void CTimerDate::AddDaysPast(const SYSTEMTIME& time) {
  const std::uint64_t from = GetStartFileTime();
  const std::uint64_t past = FileTimeValueOf(time);
  if (past < from) return;
  start = SystemTimeOfValue(from + ((past - from) / kUnitsPerDay + 1) * kUnitsPerDay);
}

void CTimerDate::RollToToday() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  RollToToday(now);
}

void CTimerDate::RollToToday(const SYSTEMTIME& now) {
  if (!everyday) return;
  SYSTEMTIME candidate = start;
  candidate.wYear = now.wYear;
  candidate.wMonth = now.wMonth;
  candidate.wDayOfWeek = now.wDayOfWeek;
  candidate.wDay = now.wDay;
  if (GetStartFileTime() < FileTimeValueOf(candidate)) start = candidate;
}
