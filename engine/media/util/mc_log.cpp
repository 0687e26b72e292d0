#include "engine/media/util/mc_log.h"

#include "engine/media/util/mc_text.h"
#include "foundation/text/text_format.h"

void PrintLogW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLogFileW(stdout, format, args);
  va_end(args);
}

// Formatting first and writing narrow bytes keeps the stream's orientation narrow, so the log
// mixes with the program's other printf output.
void PrintLogFileW(FILE* stream, const wchar_t* format, va_list args) {
  if (!stream || !format) return;
  const std::string text = MCWideToUtf8(VFormatW(format, args));
  std::fputs(text.c_str(), stream);
}
