#pragma once
// The image converter between a conversion's video decoder and encoder. It builds one filter
// chain from the effect parameters (deinterlacing, burned-in subtitles, colour, rotation, crop,
// speed, logo, fitting into the output size, GIF palette), rebuilds it when the decoded pictures
// change format, and evens the timing out by repeating pictures, one for every slot of the
// encoder's frame rate.
//
// A chain that cannot be rebuilt (a logo file gone, say) fails that picture and every later one
// with the recorded error, so the conversion ends instead of quietly losing the rest of the
// video. A stamp jump of more than 10 s between two pictures is a broken stamp: it is not filled
// with copies. The opening gap before the first picture is always filled.
// Threading: one conversion thread.
#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

#include "mediaconvert/job/MCConvertParams.h"
#include "mediaconvert/video/IVideoFilterInit.h"
#include "mediaconvert/video/MCIImageConvert.h"
#include "mediaconvert/video/MCVideoFilterGraph.h"

// A picture fitted into an output frame: its size and where it sits.
struct MCFittedRect {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;

  bool operator==(const MCFittedRect&) const = default;
};

class MCImageConvertBase : public MCIImageConvert, public IVideoFilterInit {
 public:
  MCImageConvertBase();
  ~MCImageConvertBase() override;
  MCImageConvertBase(const MCImageConvertBase&) = delete;
  MCImageConvertBase& operator=(const MCImageConvertBase&) = delete;

  int InitConvert(const AVCodecContext* decoder, const AVCodecContext* encoder, std::int64_t start) override;
  int SendFrameConvert(AVFrame* frame) override;
  int GetFrameConvert(AVFrame* frame) override;
  int InitFilterGraph(AVFilterGraph** graph, AVFilterContext** source, AVFilterContext** sink) override;
  // Builds the chain afresh from the description and the parameters.
  int ConfigureFilter();

  // width × height with sample aspect num/den (0/1: square) fitted into the output, even sizes.
  static MCFittedRect FitRect(int width, int height, int outputWidth, int outputHeight, int aspectNum, int aspectDen);

  const MCVideoFilterGraph* FilterGraph() const { return filterGraph_.get(); }
  // The time base of the frames it is sent.
  AVRational InputTimeBase() const { return inputTimeBase_; }

  MCConvertParams params;

 private:
  int BuildStages();
  int AddFitting();
  int Record(int code, const char* function);
  std::int64_t Slot(std::int64_t pts) const;
  bool IsBrokenJump(std::int64_t from, std::int64_t to) const;

  int inputHeight_ = 0;
  int inputWidth_ = 0;
  AVFrame* holdFrame_ = nullptr;
  AVFrame* pendingFrame_ = nullptr;
  AVPixelFormat inputFormat_ = AV_PIX_FMT_NONE;
  AVRational inputFrameRate_{0, 1};
  AVRational inputTimeBase_{0, 1};
  AVRational outputFrameRate_{0, 1};
  AVRational outputTimeBase_{0, 1};
  AVRational sampleAspect_{0, 1};
  int outputHeight_ = 0;
  int outputWidth_ = 0;
  AVPixelFormat outputFormat_ = AV_PIX_FMT_NONE;
  std::unique_ptr<MCVideoFilterGraph> filterGraph_;
  bool interlaced_ = false;
  // The hold frame still carries the opening stamp, not a picture's own.
  bool openingHold_ = true;
  bool openingShown_ = false;
  std::int64_t start_ = 0;
  // A rebuild that failed mid-stream; every later picture answers it.
  int rebuildFailure_ = 0;
};
