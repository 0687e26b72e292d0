#pragma once
// The hook of a title page: the first picture of the title media at the title start (a still
// picture, or a video, which gives its last picture when it ends before the title start) is
// shown for the title duration, then the input follows with its pictures and subtitles shifted
// by the title duration and its sound delayed by the audio converter. Two phases on one
// context: the title media replaces the input after the output is built, then the input is
// opened again; muxer and encoders stay. The title's rotation and keep-aspect apply to the title
// only.
// Threading: the run's thread.
#include <cstdint>
#include <limits>
#include <string>

#include "mediaconvert/hooks/hook_terms.h"
#include "mediaconvert/state/IStateMachineHook.h"

class IMCProgressTarget;
struct AVFrame;

struct MCTitlePage {
  std::string mediaFile;
  std::int64_t start = 0;     // µs into the title media
  std::int64_t duration = 0;  // µs
  bool keepAspect = false;
  int rotation = 0;  // degrees
};

class TitlePageHook : public IStateMachineHook {
 public:
  // `target` may be null: no reports and no cancelling.
  TitlePageHook(MCTitlePage title, IMCProgressTarget* target);
  ~TitlePageHook() override;
  TitlePageHook(const TitlePageHook&) = delete;
  TitlePageHook& operator=(const TitlePageHook&) = delete;

  int StatePrepare(MCStateContext& context) override;

 private:
  void TitleMediaEnded(MCStateContext& context);
  void TakeOrHold(MCStateContext& context);
  void Restamp(MCStateContext& context);
  // Opens the title media (first call) or the input (second call) in place of what is open.
  int StateInit(MCStateContext& context);
  int OpenStreams(MCStateContext& context);

  MCTitlePage title_;
  IMCProgressTarget* target_;
  std::string savedSubtitleFile_;
  std::wstring inputName_;
  bool pictureTaken_ = false;
  bool drainStarted_ = false;
  ProgressCountdown writeCountdown_{1};
  int phase_ = 0;
  AVFrame* heldFrame_ = nullptr;
  std::int64_t total_ = 0;  // µs
};
