#pragma once
// The valid range of each number "setting.ini" holds. A stored value outside its range (a frame
// rate of 0 divides by zero in the engine) is not taken: the field keeps its default and the data
// log gets one line naming the key, the value refused and the value used.
#include <cstdint>
#include <string>

// `stored` when low <= stored <= high, otherwise `fallback` after the log line.
int IntInRange(const wchar_t* key, int stored, int low, int high, int fallback);
std::int64_t Int64InRange(const wchar_t* key, std::int64_t stored, std::int64_t low, std::int64_t high,
                          std::int64_t fallback);
float FloatInRange(const wchar_t* key, float stored, float low, float high, float fallback);
double DoubleInRange(const wchar_t* key, double stored, double low, double high, double fallback);
// `stored` when it is the id of an output size preset, otherwise `fallback` after the log line.
int ResolutionIdOr(const wchar_t* key, int stored, int fallback);
// The log line of a limit of the automatic stop above its range, which turns the stop off.
void LogAutoStopOff(const wchar_t* key, std::int64_t stored, std::int64_t low, std::int64_t high);
