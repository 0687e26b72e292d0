#include "foundation/time/duration_text.h"

#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"

namespace {

constexpr wchar_t kDurationFormat[] = L"%.2d-%.2d-%.2d.%.3d";
constexpr unsigned kMsPerHour = 3600000;
constexpr unsigned kMsPerMinute = 60000;
constexpr unsigned kMsPerSecond = 1000;

}  // namespace

std::wstring FormatDurationMs(unsigned int ms) {
  return FormatW(kDurationFormat, static_cast<int>(ms / kMsPerHour), static_cast<int>(ms % kMsPerHour / kMsPerMinute),
                 static_cast<int>(ms % kMsPerMinute / kMsPerSecond), static_cast<int>(ms % kMsPerSecond));
}

std::string FormatDurationMsA(unsigned int ms) { return OemStr(FormatDurationMs(ms)); }

std::wstring FormatSpan(unsigned int first, unsigned int second) {
  return FormatDurationMs(first > second ? first - second : second - first);
}

std::string FormatSpanA(unsigned int first, unsigned int second) { return OemStr(FormatSpan(first, second)); }
