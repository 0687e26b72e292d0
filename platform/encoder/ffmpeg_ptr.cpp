#include "platform/encoder/ffmpeg_ptr.h"

#include <string>

namespace encoder {

std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace encoder
