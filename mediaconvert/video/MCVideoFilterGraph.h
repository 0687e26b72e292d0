#pragma once
// The libavfilter chain of a video conversion: a "buffer" source, stages appended one after the
// other, and a "buffersink". Each builder appends one stage and moves the end of the chain;
// stages that change the picture size update the running size that later stages read. Single
// stages carry fixed instance names ("crop", "eq", "setpts", "deinterlace", …), repeated ones a
// running number ("scale0", "pad1", …).
//
// Paths and user texts are set on their filter option by option, never parsed from an option
// text, so quotes, colons, commas or brackets in them cannot break the chain or add options.
// Numbers are written with a '.' whatever the process locale says.
//
// Results are 0 or a negative FFmpeg code; after a failed stage the owner drops the object.
// Threading: one conversion thread.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

#include "mediaconvert/video/IVideoFilterInit.h"
#include "mediaconvert/video/MCSubtitleInput.h"

struct AVCodecContext;
struct AVFrame;

class MCVideoFilterGraph {
 public:
  explicit MCVideoFilterGraph(IVideoFilterInit* initialiser = nullptr);
  ~MCVideoFilterGraph();
  MCVideoFilterGraph(const MCVideoFilterGraph&) = delete;
  MCVideoFilterGraph& operator=(const MCVideoFilterGraph&) = delete;

  // Graph, source and sink from the initialiser; -1 without one. The owner sets the running size.
  int InitFromInterface();
  void SetRunningSize(int width, int height);
  // Source "in" described by the context, sink "out" taking only its pixel format.
  int InitFromCodec(const AVCodecContext* codec);
  // Source described by the decoder, sink taking the encoder's pixel format.
  int InitFromCodecs(const AVCodecContext* decoder, const AVCodecContext* encoder);
  // Source of that size and format at 1/30, sink taking the same format.
  int InitFromFormat(AVPixelFormat format, int width, int height);

  // The size loses its lowest bits (even) and becomes the running size.
  int AddCrop(int width, int height, int x, int y);
  // The picture file scaled to width × height and laid over the video at (x, y).
  int AddPicture(const std::string& path, int width, int height, int x, int y);
  // The picture file scaled to `height` lines (its own aspect) and laid over at `position` ("x:y").
  int AddLogo(const std::string& path, int height, const std::string& position);
  // White text, drawn as written (no expansion of "%{…}").
  int AddTextWithFontFile(const std::string& text, const std::string& fontFile, int fontSize, int x, int y);
  int AddTextWithFont(const std::string& text, const std::string& fontName, int fontSize, int x, int y);
  int AddPad(int width, int height, int x, int y);
  int AddScale(int width, int height);
  // The text's leading whole number of degrees.
  int AddRotateText(const std::string& angle);
  // Quarter and half turns by transposing and flipping; other angles beyond ±1° by "rotate".
  int AddRotation(double degrees);
  int AddColorBalance(double red, double green, double blue);
  int AddSpeed(double speed);
  int AddEq(double contrast, double brightness, double saturation);
  // Burns the subtitle file in: text subtitles through libass, bitmap subtitles drawn on a canvas
  // of the picture's display aspect that is scaled onto the video. Width, height and the sample
  // aspect are the picture's.
  int AddSubtitles(const std::string& path, int width, int height, int aspectNum, int aspectDen);
  // GIF palettes: from a palette file, or generated from each picture.
  int AddPalette(bool usePaletteFile, const std::string& palettePath);
  int AddDeinterlace();

  // Links the end to the sink and configures the graph; null on failure.
  AVFilterGraph* Finish();
  // Pushes the frame (stamped in `timeBase`) into the source, the frame left empty, and brings
  // each bitmap subtitle up to its time: the canvas of that moment is pushed by reference, at
  // most 1 s of it at a time, so the overlay never waits longer than that for its second input.
  // Where no subtitle is shown a transparent canvas is pushed. Null ends every input of the chain.
  int SendFrame(AVFrame* frame);

  AVFilterGraph* Graph() const { return graph_; }
  AVFilterContext* Source() const { return source_; }
  AVFilterContext* Sink() const { return sink_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Configured() const { return configured_; }
  // Per bitmap subtitle file, in the order added: the end (µs) of the canvas last pushed; -1
  // before the first push.
  std::vector<std::int64_t> SubtitleSentUntil() const;

  AVRational timeBase{1, 90000};

 private:
  using NamedOptions = std::vector<std::pair<std::string, std::string>>;

  struct FrameFree {
    void operator()(AVFrame* frame) const;
  };
  // A bitmap subtitle file and the source its canvases enter the chain through.
  struct BurnedSubtitle {
    AVFilterContext* source = nullptr;
    std::unique_ptr<MCSubtitleInput> input;
    std::unique_ptr<AVFrame, FrameFree> canvas;
    std::int64_t sentUntil = -1;
    // The file is exhausted and the canvas is transparent for good.
    bool cleared = false;
  };

  int InitSourceAndSink(int width, int height, AVPixelFormat sourceFormat, AVRational sourceTimeBase,
                        AVRational aspect, AVPixelFormat sinkFormat);
  // A filter made from an option text of numbers and fixed words.
  int Create(AVFilterContext** context, const char* filter, const std::string& name, const std::string& options);
  // A filter whose options are set one by one, for values that may hold anything.
  int CreateNamed(AVFilterContext** context, const char* filter, const std::string& name,
                  const NamedOptions& options);
  // Links the end into `stage`, which becomes the end.
  int Append(AVFilterContext* stage);
  int AppendNew(const char* filter, const std::string& name, const std::string& options);
  // movie → scale → overlay input 1, end → overlay input 0.
  int AddOverlay(const std::string& path, const std::string& scale, const std::string& position);
  int AddText(const char* fontKey, const std::string& font, const std::string& text, int fontSize, int x, int y);
  std::string Numbered(const char* base) const;
  // in → scale (to the running size) → overlay input 1, end → overlay input 0.
  int AddBitmapSubtitles(std::unique_ptr<MCSubtitleInput> input, int width, int height, int aspectNum, int aspectDen);
  // Decodes until the canvas reaches `now`. The start of a gap before the new canvas goes to
  // `gapFrom` (-1 without one); at the file's end the canvas turns transparent from the last end.
  int DecodeUpTo(BurnedSubtitle& subtitle, std::int64_t now, std::int64_t* gapFrom);
  int PushBlank(BurnedSubtitle& subtitle, std::int64_t from, std::int64_t until, AVFrame* carrier);
  int PushCanvas(BurnedSubtitle& subtitle, AVFrame* carrier);
  // A push error ends the frame at once; a decoding error leaves this file alone for it.
  int UpdateSubtitle(BurnedSubtitle& subtitle, std::int64_t now, AVFrame* carrier, bool* pushFailed);
  int EndInputs();
  void RotateRunningSize(double radians);

  AVFilterContext* source_ = nullptr;
  AVFilterContext* sink_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool configured_ = false;
  IVideoFilterInit* initialiser_ = nullptr;
  AVFilterGraph* graph_ = nullptr;
  AVFilterContext* chainEnd_ = nullptr;
  int counter_ = 0;
  std::vector<BurnedSubtitle> subtitles_;
};
