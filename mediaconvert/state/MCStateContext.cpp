#include "mediaconvert/state/MCStateContext.h"

#include <stdexcept>
#include <utility>

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
}

#include "mediaconvert/state/IStateMachineHook.h"
#include "mediaconvert/state/StateConvert.h"
#include "mediaconvert/state/StateDeCode.h"
#include "mediaconvert/state/StateDeMux.h"
#include "mediaconvert/state/StateEnCode.h"
#include "mediaconvert/state/StateError.h"
#include "mediaconvert/state/StateFlush.h"
#include "mediaconvert/state/StateInit.h"
#include "mediaconvert/state/StateMux.h"

namespace {

constexpr char kMissingStateText[] = "invalid map<K, T> key";

}  // namespace

MCStateContext::MCStateContext(const MCConvertJob& runJob, std::string input, std::string output)
    : job(runJob), inputPath(std::move(input)), outputPath(std::move(output)) {
  InitSlots();
  CreateStates();
}

MCStateContext::~MCStateContext() { Release(); }

void MCStateContext::InitSlots() {
  inputStreams.fill(nullptr);
  outputStreams.fill(nullptr);
  filterNeeded.fill(false);
  streamCopy.fill(false);
  currentStreamType = kNoStream;
  currentStateId = kStateError;
  nextStateId = kStateInit;
  startTime = 0;
  lastDecodeTime = 0;
  if (!packet) packet = av_packet_alloc();
}

void MCStateContext::CreateStates() {
  states.clear();
  states.emplace(kStateInit, std::make_unique<StateInit>());
  states.emplace(kStateDeMux, std::make_unique<StateDeMux>());
  states.emplace(kStateDeCode, std::make_unique<StateDeCode>());
  states.emplace(kStateConvert, std::make_unique<StateConvert>());
  states.emplace(kStateEnCode, std::make_unique<StateEnCode>());
  states.emplace(kStateMux, std::make_unique<StateMux>());
  states.emplace(kStateFlush, std::make_unique<StateFlush>());
  states.emplace(kStateError, std::make_unique<StateError>());
}

int MCStateContext::Run() {
  while (running_) {
    if (hook_) hook_->StatePrepare(*this);
    if (nextStateId == kStateEnd) break;
    const auto found = states.find(nextStateId);
    if (found == states.end()) throw std::out_of_range(kMissingStateText);
    StateBase& state = *found->second;
    state.StateHandle(*this);
    nextStateId = state.NextState();
    currentStateId = state.StateId();
  }
  return error.code;
}

// Every slot, not only those below the stream in flight: the decoder of the current slot is the
// one most likely to be waiting.
void MCStateContext::Abort() {
  {
    std::lock_guard lock(decoderLock);
    for (auto& decoder : decoders) {
      if (decoder) decoder->SetStop();
    }
  }
  running_ = false;
}

void MCStateContext::Resume() {
  {
    std::lock_guard lock(decoderLock);
    for (auto& decoder : decoders) {
      if (decoder) decoder->ClearStop();
    }
  }
  running_ = true;
}

void MCStateContext::FreeRun() {
  for (auto& encoder : encoders) encoder.reset();
  {
    std::lock_guard lock(decoderLock);
    for (auto& decoder : decoders) decoder.reset();
  }
  // The muxer first: its streams are what the output pointers point into.
  muxer.reset();
  demuxer.reset();
  imageConverter.reset();
  audioConverter.reset();
  av_frame_free(&frame);
  if (packet) av_packet_unref(packet);
  avsubtitle_free(&subtitle);
  states.clear();
  for (AVBSFContext*& filter : bitstreamFilters) av_bsf_free(&filter);
}

void MCStateContext::Release() {
  FreeRun();
  av_packet_free(&packet);
}

void MCStateContext::Reset() {
  FreeRun();
  InitSlots();
  CreateStates();
  hook_ = nullptr;
  running_ = true;
}
