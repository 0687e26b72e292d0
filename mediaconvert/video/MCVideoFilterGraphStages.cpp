// The builders: one stage each, appended at the end of the chain.
#include <cmath>
#include <cstdlib>

#include "mediaconvert/audio/audio_filter_text.h"
#include "mediaconvert/video/MCVideoFilterGraph.h"

extern "C" {
#include <libavfilter/avfilter.h>
}

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kRightAngleTolerance = 1.0;
constexpr char kTextColour[] = "0xFFFFFF@1";

std::string Pair(int a, int b) { return std::to_string(a) + ":" + std::to_string(b); }

double Radians(double degrees) { return degrees / 180 * kPi; }

bool Near(double a, double b) { return std::fabs(a - b) < kRightAngleTolerance; }

}  // namespace

int MCVideoFilterGraph::AddCrop(int width, int height, int x, int y) {
  width_ = width & ~1;
  height_ = height & ~1;
  return AppendNew("crop", "crop", Pair(width_, height_) + ":" + Pair(x, y));
}

int MCVideoFilterGraph::AddOverlay(const std::string& path, const std::string& scale, const std::string& position) {
  AVFilterContext* movie = nullptr;
  AVFilterContext* scaler = nullptr;
  AVFilterContext* overlay = nullptr;
  int result = CreateNamed(&movie, "movie", Numbered("movie"), {{"filename", path}});
  if (result >= 0) result = Create(&scaler, "scale", Numbered("scale"), scale);
  if (result >= 0) result = Create(&overlay, "overlay", Numbered("overlay"), position);
  if (result >= 0) result = avfilter_link(movie, 0, scaler, 0);
  if (result >= 0) result = avfilter_link(scaler, 0, overlay, 1);
  if (result >= 0) result = Append(overlay);
  if (result >= 0) ++counter_;
  return result;
}

int MCVideoFilterGraph::AddPicture(const std::string& path, int width, int height, int x, int y) {
  return AddOverlay(path, Pair(width, height), Pair(x, y));
}

int MCVideoFilterGraph::AddLogo(const std::string& path, int height, const std::string& position) {
  return AddOverlay(path, "-1:" + std::to_string(height), position);
}

int MCVideoFilterGraph::AddText(const char* fontKey, const std::string& font, const std::string& text, int fontSize,
                                int x, int y) {
  AVFilterContext* drawtext = nullptr;
  int result = CreateNamed(&drawtext, "drawtext", Numbered("drawtext"),
                           {{fontKey, font},
                            {"text", text},
                            {"expansion", "none"},
                            {"fontcolor", kTextColour},
                            {"x", std::to_string(x)},
                            {"y", std::to_string(y)},
                            {"fontsize", std::to_string(fontSize)}});
  if (result >= 0) result = Append(drawtext);
  if (result >= 0) ++counter_;
  return result;
}

int MCVideoFilterGraph::AddTextWithFontFile(const std::string& text, const std::string& fontFile, int fontSize, int x,
                                            int y) {
  return AddText("fontfile", fontFile, text, fontSize, x, y);
}

int MCVideoFilterGraph::AddTextWithFont(const std::string& text, const std::string& fontName, int fontSize, int x,
                                        int y) {
  return AddText("font", fontName, text, fontSize, x, y);
}

int MCVideoFilterGraph::AddPad(int width, int height, int x, int y) {
  const int result = AppendNew("pad", Numbered("pad"), Pair(width, height) + ":" + Pair(x, y) + ":black");
  if (result < 0) return result;
  width_ = width;
  height_ = height;
  ++counter_;
  return 0;
}

int MCVideoFilterGraph::AddScale(int width, int height) {
  const int result = AppendNew("scale", Numbered("scale"), Pair(width, height));
  if (result < 0) return result;
  width_ = width;
  height_ = height;
  ++counter_;
  return 0;
}

void MCVideoFilterGraph::RotateRunningSize(double radians) {
  const double w = width_;
  const double h = height_;
  width_ = static_cast<int>(std::fabs(w * std::cos(radians)) + std::fabs(h * std::sin(radians)));
  height_ = static_cast<int>(std::fabs(w * std::sin(radians)) + std::fabs(h * std::cos(radians)));
}

int MCVideoFilterGraph::AddRotateText(const std::string& angle) {
  if (!graph_) return 0;
  const double radians = Radians(std::atoi(angle.c_str()));
  const int oldWidth = width_;
  const int oldHeight = height_;
  RotateRunningSize(radians);
  const int result = AppendNew("rotate", "rotate",
                               FilterNumberText(radians) + ":out_w=" + std::to_string(width_) +
                                   ":out_h=" + std::to_string(height_));
  if (result < 0) {
    width_ = oldWidth;
    height_ = oldHeight;
  }
  return result;
}

int MCVideoFilterGraph::AddRotation(double degrees) {
  if (!graph_) return 0;
  int result = 0;
  if (Near(degrees, 90)) {
    result = AppendNew("transpose", "transpose", "clock");
  } else if (Near(degrees, 180)) {
    result = AppendNew("hflip", "hflip", "");
    if (result >= 0) result = AppendNew("vflip", "vflip", "");
  } else if (Near(degrees, 270)) {
    result = AppendNew("transpose", "transpose", "cclock");
  } else if (std::fabs(degrees) > kRightAngleTolerance) {
    const int oldWidth = width_;
    const int oldHeight = height_;
    RotateRunningSize(Radians(degrees));
    const int rotatedWidth = width_;
    const int rotatedHeight = height_;
    width_ = oldWidth;
    height_ = oldHeight;
    result = AppendNew("rotate", "rotate",
                       FilterNumberText(degrees) + "*PI/180:out_w=" + std::to_string(rotatedWidth) +
                           ":out_h=" + std::to_string(rotatedHeight));
  } else {
    return 0;
  }
  if (result >= 0) RotateRunningSize(Radians(degrees));
  return result;
}

int MCVideoFilterGraph::AddColorBalance(double red, double green, double blue) {
  if (!graph_) return 0;
  std::string options;
  const std::pair<char, double> channels[] = {{'r', red}, {'g', green}, {'b', blue}};
  for (const auto& [channel, value] : channels) {
    for (const char range : {'s', 'm', 'h'}) {
      if (!options.empty()) options += ':';
      options += std::string{channel, range} + "=" + FilterNumberText(value);
    }
  }
  return AppendNew("colorbalance", "colorbalance", options);
}

int MCVideoFilterGraph::AddSpeed(double speed) {
  if (!graph_) return 0;
  return AppendNew("setpts", "setpts", FilterNumberText(1 / speed) + "*PTS");
}

int MCVideoFilterGraph::AddEq(double contrast, double brightness, double saturation) {
  if (!graph_) return 0;
  return AppendNew("eq", "eq",
                   "contrast=" + FilterNumberText(contrast) + ":brightness=" + FilterNumberText(brightness) +
                       ":saturation=" + FilterNumberText(saturation));
}

int MCVideoFilterGraph::AddPalette(bool usePaletteFile, const std::string& palettePath) {
  if (!graph_) return 0;
  AVFilterContext* paletteuse = nullptr;
  if (usePaletteFile) {
    AVFilterContext* movie = nullptr;
    int result = CreateNamed(&movie, "movie", "moviepal", {{"filename", palettePath}});
    if (result >= 0) result = Create(&paletteuse, "paletteuse", "paletteuse", "diff_mode=rectangle");
    if (result >= 0) result = avfilter_link(movie, 0, paletteuse, 1);
    return result < 0 ? result : Append(paletteuse);
  }
  AVFilterContext* split = nullptr;
  AVFilterContext* palettegen = nullptr;
  int result = Create(&split, "split", "split", "");
  if (result >= 0) result = Create(&palettegen, "palettegen", "palettegen", "stats_mode=single:reserve_transparent=0");
  if (result >= 0) result = Create(&paletteuse, "paletteuse", "paletteuse", "new=1");
  if (result >= 0) result = Append(split);
  if (result >= 0) result = avfilter_link(split, 0, palettegen, 0);
  if (result >= 0) result = avfilter_link(split, 1, paletteuse, 0);
  if (result >= 0) result = avfilter_link(palettegen, 0, paletteuse, 1);
  if (result >= 0) chainEnd_ = paletteuse;
  return result;
}

int MCVideoFilterGraph::AddDeinterlace() { return AppendNew("w3fdif", "deinterlace", ""); }
