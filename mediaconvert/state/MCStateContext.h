#pragma once
// Everything of one conversion run: demuxer, muxer, a decoder and an encoder per stream slot,
// the image and audio converters, the Annex B filters, the packet, frame and subtitle in flight,
// a copy of the job and the error record, and the steps of the run, kept by their ids.
//
// Run() goes from step to step, asking the hook before each one, until a step or the hook
// names the end (7) or Abort() clears the running flag; it returns the error record's code.
// An aborted run goes on where it stopped after Resume() and another Run().
//
// Threading: the run's thread, except Abort() and Resume(), which may come from any thread.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "engine/media/demux/MCDeMuxerBase.h"
#include "engine/media/util/MCErrorInfo.h"
#include "mediaconvert/audio/MCAudioConvertBase.h"
#include "mediaconvert/codec/MCDeCoderBase.h"
#include "mediaconvert/codec/MCEnCoderBase.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/muxer/MCMuxer.h"
#include "mediaconvert/state/StateBase.h"
#include "mediaconvert/state/state_ids.h"
#include "mediaconvert/video/MCImageConvertBase.h"

struct AVBSFContext;
struct AVStream;
class IStateMachineHook;

template <typename T>
using MCStreamSlots = std::array<T, kMCMediaTypeSlots>;

class MCStateContext {
 public:
  MCStateContext(const MCConvertJob& job, std::string inputPath, std::string outputPath);
  ~MCStateContext();
  MCStateContext(const MCStateContext&) = delete;
  MCStateContext& operator=(const MCStateContext&) = delete;

  // Not owned.
  void SetHook(IStateMachineHook* hook) { hook_ = hook; }
  IStateMachineHook* Hook() const { return hook_; }
  // Throws std::out_of_range for a next step without a state object.
  int Run();
  // Stops every decoder that may be waiting and ends the run before its next step.
  void Abort();
  void Resume();
  // Frees everything of the run; the context can only be deleted afterwards.
  void Release();
  // Ready for a fresh run over the same job and paths; the error record stays.
  void Reset();
  bool Running() const { return running_; }

  // Owned parts of the run; null where a slot has none.
  std::unique_ptr<MCDeMuxerBase> demuxer;
  std::unique_ptr<MCMuxer> muxer;
  MCStreamSlots<AVStream*> inputStreams{};
  MCStreamSlots<AVStream*> outputStreams{};
  MCStreamSlots<std::unique_ptr<MCEnCoderBase>> encoders;
  MCStreamSlots<std::unique_ptr<MCDeCoderBase>> decoders;
  MCStreamSlots<AVBSFContext*> bitstreamFilters{};
  // Set the first time a video packet is seen to need the Annex B form.
  MCStreamSlots<bool> filterNeeded{};
  MCStreamSlots<bool> streamCopy{};
  std::unique_ptr<MCImageConvertBase> imageConverter;
  std::unique_ptr<MCAudioConvertBase> audioConverter;
  MCConvertJob job;

  // The slot of the packet or frame in flight; kNoStream for none.
  int currentStreamType = kNoStream;
  int currentStateId = kStateError;
  int nextStateId = kStateInit;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  AVSubtitle subtitle{};
  std::string inputPath;
  std::string outputPath;
  // Further inputs of the run (a merge's): a kind of stream the input lacks is taken from the
  // first of them that has it, so the output has every kind any input has.
  std::vector<std::string> streamSources;
  MCErrorInfo error;
  // The failure a step ended with, kept for the error step when no part of the run recorded one.
  MCErrorInfo stepFailure;
  std::int64_t startTime = 0;  // µs
  std::int64_t lastDecodeTime = 0;  // µs
  std::map<int, std::unique_ptr<StateBase>> states;

  // Decoders are made and freed under this lock, so Abort() from another thread never meets a
  // decoder while it goes.
  std::mutex decoderLock;

 private:
  void InitSlots();
  void CreateStates();
  void FreeRun();

  std::atomic<bool> running_{true};
  IStateMachineHook* hook_ = nullptr;
};
