#include "platform/capture/time_format.h"

#include <cctype>
#include <cstddef>

namespace {

constexpr int kMaxWidth = 16;

// The length of a field "%[0][width]d" at `at`, or 0 when none starts there.
size_t FieldLength(const std::string& format, size_t at, bool* zero, int* width) {
  size_t i = at + 1;
  *zero = i < format.size() && format[i] == '0';
  if (*zero) ++i;
  *width = 0;
  while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) && *width <= kMaxWidth)
    *width = *width * 10 + (format[i++] - '0');
  if (i >= format.size() || format[i] != 'd' || *width > kMaxWidth) return 0;
  return i + 1 - at;
}

std::string Padded(int value, bool zero, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), zero ? '0' : ' ');
  return digits;
}

}  // namespace

std::string FormatTimeText(const std::string& format, const std::tm& time) {
  const int fields[] = {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec};
  size_t next = 0;
  std::string text;
  for (size_t i = 0; i < format.size();) {
    bool zero = false;
    int width = 0;
    const size_t length = format[i] == '%' ? FieldLength(format, i, &zero, &width) : 0;
    if (length == 0 || next == std::size(fields)) {
      text += format[i++];
      continue;
    }
    text += Padded(fields[next++], zero, width);
    i += length;
  }
  return text;
}
