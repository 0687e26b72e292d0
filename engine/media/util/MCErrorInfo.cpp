#include "engine/media/util/MCErrorInfo.h"

extern "C" {
#include <libavutil/error.h>
}

void MCErrorInfo::SetError(int errorCode, const char* function) {
  code = errorCode;
  char text[kMCErrorTextLimit + 1] = {};
  av_strerror(errorCode, text, kMCErrorTextLimit);
  errorText = text;
  functionName = function ? function : "";
}

void MCErrorInfo::ClearTexts() {
  functionName.clear();
  errorText.clear();
}

void MCErrorText(int code, char* buffer) {
  if (buffer) av_strerror(code, buffer, kMCErrorTextLimit);
}
