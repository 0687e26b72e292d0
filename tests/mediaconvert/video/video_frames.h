#pragma once
// Pictures for the filter tests: decoded from small files the ffmpeg program makes, and pulled
// back out of a finished chain.
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// An option of a filter instance of `graph` as FFmpeg keeps it; "missing" without that instance,
// "unset" without that option.
std::string FilterOption(struct AVFilterGraph* graph, const char* instance, const char* key);

// The first `count` pictures of a testsrc2 clip of that size, in YUV 4:2:0, stamped 0, 2, 4, … (even, so that halving stays exact)
std::vector<FramePtr> TestPictures(const std::string& folder, int width, int height, int count);
// The same from another lavfi source ("color=blue", …).
std::vector<FramePtr> SourcePictures(const std::string& folder, const std::string& source, int width, int height,
                                     int count);

// Every picture the sink gives after the source was closed.
std::vector<FramePtr> DrainSink(struct AVFilterContext* source, struct AVFilterContext* sink);

// Mean of one plane of a picture.
double PlaneMean(const AVFrame& frame, int plane);
