#include "app/settings/setting_ranges.h"

#include <sstream>

#include "app/paths/data_log.h"
#include "app/presets/video_presets.h"

namespace {

template <class T>
void LogOutside(const wchar_t* key, T stored, const std::wstring& range, const std::wstring& outcome) {
  std::wostringstream line;
  line << L"setting.ini: " << key << L"=" << stored << L" is outside " << range << L", " << outcome;
  AppendDataLog(line.str());
}

template <class T>
void LogRefused(const wchar_t* key, T stored, const std::wstring& range, T fallback) {
  std::wostringstream outcome;
  outcome << fallback << L" is used";
  LogOutside(key, stored, range, outcome.str());
}

template <class T>
std::wstring RangeText(T low, T high) {
  std::wostringstream range;
  range << low << L".." << high;
  return range.str();
}

template <class T>
T InRange(const wchar_t* key, T stored, T low, T high, T fallback) {
  // Written so that a NaN is refused too.
  if (stored >= low && stored <= high) return stored;
  LogRefused(key, stored, RangeText(low, high), fallback);
  return fallback;
}

}  // namespace

int IntInRange(const wchar_t* key, int stored, int low, int high, int fallback) {
  return InRange(key, stored, low, high, fallback);
}

std::int64_t Int64InRange(const wchar_t* key, std::int64_t stored, std::int64_t low, std::int64_t high,
                          std::int64_t fallback) {
  return InRange(key, stored, low, high, fallback);
}

float FloatInRange(const wchar_t* key, float stored, float low, float high, float fallback) {
  return InRange(key, stored, low, high, fallback);
}

double DoubleInRange(const wchar_t* key, double stored, double low, double high, double fallback) {
  return InRange(key, stored, low, high, fallback);
}

int ResolutionIdOr(const wchar_t* key, int stored, int fallback) {
  if (GetResolutionPresets().contains(stored)) return stored;
  LogRefused(key, stored, L"the output sizes", fallback);
  return fallback;
}

void LogAutoStopOff(const wchar_t* key, std::int64_t stored, std::int64_t low, std::int64_t high) {
  LogOutside(key, stored, RangeText(low, high), L"the automatic stop is off");
}
