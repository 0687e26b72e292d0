#include "mediaconvert/video/video_filter_text.h"

std::string EscapeFilterPath(const std::string& path) {
  std::string escaped;
  escaped.reserve(path.size());
  for (const char c : path) {
    if (c == '\\' || c == ':' || c == '\'') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string VideoSourceArgs(int width, int height, AVPixelFormat format, AVRational timeBase, AVRational aspect) {
  return "video_size=" + std::to_string(width) + "x" + std::to_string(height) + ":pix_fmt=" + std::to_string(format) +
         ":time_base=" + std::to_string(timeBase.num) + "/" + std::to_string(timeBase.den) +
         ":pixel_aspect=" + std::to_string(aspect.num) + "/" + std::to_string(aspect.den);
}
