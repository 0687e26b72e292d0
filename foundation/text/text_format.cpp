#include "foundation/text/text_format.h"

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#include "foundation/text/text_locale.h"

namespace {

constexpr wchar_t kErrorCodeFormat[] = L"ErrorCode:%u";

}  // namespace

std::wstring VFormatW(const wchar_t* format, va_list args) {
  if (format == nullptr) return {};
  wchar_t* buffer = nullptr;
  size_t size = 0;
  FILE* stream = open_wmemstream(&buffer, &size);
  if (stream == nullptr) return {};
  // UTF-8 for narrow "%s" arguments and '.' in numbers, whatever the desktop locale says.
  const locale_t previous = uselocale(TextLocale());
  va_list copy;
  va_copy(copy, args);
  const int count = vfwprintf(stream, format, copy);
  va_end(copy);
  uselocale(previous);
  fclose(stream);
  std::wstring result;
  if (count >= 0 && buffer != nullptr) result.assign(buffer, size);
  free(buffer);
  return result;
}

std::wstring FormatW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring result = VFormatW(format, args);
  va_end(args);
  return result;
}

std::wstring ErrorCodeText(unsigned int code) { return FormatW(kErrorCodeFormat, code); }
