#include "app/helpers/display_texts.h"

#include <iterator>

#include "foundation/text/text_format.h"

namespace {

constexpr const wchar_t* kSizeUnits[] = {L"B", L"KB", L"MB", L"GB", L"TB"};
constexpr double kSizeStep = 1024.0;
constexpr wchar_t kUnknownDuration[] = L"未知";

}  // namespace

std::wstring FormatFileSize(std::uint64_t bytes) {
  double value = static_cast<double>(bytes);
  size_t unit = 0;
  while (value >= kSizeStep && unit + 1 < std::size(kSizeUnits)) {
    value /= kSizeStep;
    ++unit;
  }
  return FormatW(L"%.2f%ls", value, kSizeUnits[unit]);
}

std::wstring FormatDuration(std::int64_t seconds) {
  if (seconds < 0) return kUnknownDuration;
  return FormatW(L"%.2lld:%.2lld:%.2lld", static_cast<long long>(seconds / 3600),
                 static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}
