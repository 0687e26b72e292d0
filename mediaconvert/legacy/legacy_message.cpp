#include "mediaconvert/legacy/legacy_message.h"

extern "C" {
#include <libavutil/error.h>
}

std::string LegacyErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

void LegacyCodeMessage(const char* format, int code) { std::fprintf(stderr, format, LegacyErrorText(code).c_str()); }
