#pragma once
// The recording output over the libobs output "ffmpeg_output": writes a RecOutputConfig into the
// output's settings one key at a time, chooses the video encoder (a hardware one when it opens)
// and the rate control, starts, pauses, resumes and stops the output, and turns its nine signals
// into state bits, kept stop data and calls of the recall.
//
// Threading: operations on the user-interface thread. The signal handlers run on libobs threads;
// they change only the atomic state word, the atomic deactivation flag and the stop data (behind
// its lock) and call the recall, and never wait for the user-interface thread, so stopping or
// destroying the output on that thread cannot deadlock with them. After destruction no handler
// runs.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/holders/VmObsOutput.h"
#include "engine/output/IRecOutput.h"
#include "engine/output/rate_control.h"

class CObsffmpegRecOutput : public IRecOutput {
 public:
  CObsffmpegRecOutput();
  ~CObsffmpegRecOutput() override;
  CObsffmpegRecOutput(const CObsffmpegRecOutput&) = delete;
  CObsffmpegRecOutput& operator=(const CObsffmpegRecOutput&) = delete;

  // Bit 2 (active) is asked of libobs, up to the deactivation: libobs raises that signal a moment
  // before it stops calling the output active, and what the signal set going on other threads
  // must find the output ended. Other requests need every bit set.
  bool HasState(int bits) const override;

  bool HasError() override;
  std::string GetLastError() override;
  bool SetConfig(RecOutputConfig config) override;
  RecOutputConfig GetConfig() override;
  std::uint64_t GetTotalBytes() override;
  bool StartWithPath(std::string path) override;
  bool Start() override;
  bool Stop(bool force) override;
  bool Pause() override;
  bool Resume() override;
  int Type() override;
  std::string GetName() override;

  // The muxer, encoder, segment, limit and need keys for a recording at `path`; false (and no
  // key written) without libobs output or when FFmpeg has no muxer for the path.
  bool ApplyParam(const std::string& path);
  // The rate-control keys for a quality level and the recorded size.
  void ApplyRateControl(int qualityLevel, int width, int height);
  // Write the path key, then the flag key; false without libobs output.
  bool SetVideoWatermark(bool on, const std::string& path);
  bool SetAudioWatermark(bool on, const std::string& path);

  // The stop code libobs uses for a full disk.
  static constexpr std::int64_t kStopNoSpace = -7;

 private:
  // libobs raises "starting" only once the output's start has returned, so an output that begins
  // capturing inside its start raises "start" first; OnStart is then held until OnStarting went.
  struct StartOrder {
    bool startingSeen = false;
    bool startHeld = false;
  };

  struct StopData {
    std::int64_t code = 0;
    std::string lastError;
  };

  bool HasOutput() const;
  void ConnectSignals();
  void ResetStopData();
  void KeepStopData(calldata_t* data);

  static void OnStartingSignal(void* param, calldata_t* data);
  static void OnStartSignal(void* param, calldata_t* data);
  static void OnPauseSignal(void* param, calldata_t* data);
  static void OnUnpauseSignal(void* param, calldata_t* data);
  static void OnStoppingSignal(void* param, calldata_t* data);
  static void OnStopSignal(void* param, calldata_t* data);
  static void OnFileFinishedSignal(void* param, calldata_t* data);
  static void OnDeactivateSignal(void* param, calldata_t* data);
  static void OnSegmentFinishedSignal(void* param, calldata_t* data);

  std::string rateControlMode_ = kModeVbr;
  bool hardwareEncoderInUse_ = false;
  RecOutputConfig config_;
  std::mutex startOrderMutex_;
  StartOrder startOrder_;
  std::mutex stopMutex_;
  StopData stop_;  // written by the "stop" handler, read on the user-interface thread
  std::atomic<bool> deactivated_{false};  // set by the "deactivate" handler, cleared by a start
  std::unique_ptr<VmObsOutput> holder_;  // last: goes first, undoing the signal connections
};
