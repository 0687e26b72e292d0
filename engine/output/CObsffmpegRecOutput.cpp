#include "engine/output/CObsffmpegRecOutput.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/output/hardware_encoder.h"
#include "engine/output/output_path.h"
#include "engine/output/rate_control.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/win32/dialogs/message_box.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kInitialGopSize = 20;
constexpr int kGopSecondsTimesTen = 10;  // a key frame every ten seconds' worth of frames
constexpr int kHardwareTrialFps = 30;
constexpr int kOggQualityFactor = 118;
constexpr char kAudioExtFlac[] = "flac";
constexpr char kAudioExtOgg[] = "ogg";

constexpr char kSignalStarting[] = "starting";
constexpr char kSignalStart[] = "start";
constexpr char kSignalPause[] = "pause";
constexpr char kSignalUnpause[] = "unpause";
constexpr char kSignalStopping[] = "stopping";
constexpr char kSignalStop[] = "stop";
constexpr char kSignalDeactivate[] = "deactivate";
constexpr char kStopKeyCode[] = "code";
constexpr char kStopKeyLastError[] = "last_error";

constexpr char kTitleError[] = "错误";
constexpr char kTitleNotice[] = "提示";
constexpr char kTextNoOutput[] = "输出创建失败";
constexpr char kTextNoPath[] = "未设置输出路径";
constexpr char kTextAlreadyRecording[] = "程序正在录制中。。。";
constexpr char kTextUnknownStartError[] = "打开开始录制输出的时候，发生了未知的错误！";
constexpr char kTextBadFileName[] = "输出文件名错误！";
constexpr char kTextNotRecording[] = "录制还没有开始。";
constexpr char kTextNoSpace[] = "磁盘空间不足!";

void ShowBox(const char* text, const char* title) { MessageBoxA(nullptr, text, title, MB_OK); }

CObsffmpegRecOutput* Self(void* param) { return static_cast<CObsffmpegRecOutput*>(param); }

std::string FileNameOf(calldata_t* data) {
  const char* name = data ? calldata_string(data, kSignalKeyFileName) : nullptr;
  return name ? name : "";
}

std::uint32_t WholeFps(const obs_video_info& video) { return video.fps_den ? video.fps_num / video.fps_den : 0; }

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

CObsffmpegRecOutput::CObsffmpegRecOutput() : holder_(std::make_unique<VmObsOutput>(kFfmpegOutputId)) {
  holder_->SetInt(kOutKeyGopSize, kInitialGopSize);
  holder_->SetMixers();
  ConnectSignals();
}

CObsffmpegRecOutput::~CObsffmpegRecOutput() { holder_.reset(); }

bool CObsffmpegRecOutput::HasOutput() const { return holder_ && ObsOutputRef(holder_->GetOutput()); }

bool CObsffmpegRecOutput::HasState(int bits) const {
  if (bits & kStateActive) return holder_ && holder_->IsActive() && !deactivated_.load();
  // A stop asked for while the output ends by itself (its limit) raises "stopping" after the
  // output's own "stop": the mark would outlive the output and refuse every later start.
  if (bits & kStateStopping) return !deactivated_.load() && IRecOutput::HasState(bits);
  return IRecOutput::HasState(bits);
}

// ---- configuration ----

bool CObsffmpegRecOutput::SetConfig(RecOutputConfig config) {
  config_ = std::move(config);
  const RecOutputConfig& c = config_;
  if (holder_) {
    SetAudioWatermark(c.audioWatermarkOn, c.audioWatermarkPath);
    SetVideoWatermark(c.videoWatermarkOn, c.videoWatermarkPath);
  }
  const bool segmented = c.segmentDuration > 0;
  if (c.path.empty()) return false;
  if (segmented && (c.segmentFolder.empty() || c.segmentFileName.empty() || c.extension.empty())) return false;
  const std::string outputPath =
      segmented ? JoinSegmentPath(c.segmentFolder, c.segmentFileName, c.extension) : c.path;

  obs_video_info video{};
  obs_get_video_info(&video);
  holder_->SetInt(kOutKeyScaleWidth, c.scaleWidth);
  holder_->SetInt(kOutKeyScaleHeight, c.scaleHeight);
  const int width = c.scaleWidth > 0 ? c.scaleWidth : static_cast<int>(video.base_width);
  const int height = c.scaleHeight > 0 ? c.scaleHeight : static_cast<int>(video.base_height);
  holder_->SetInt(kOutKeyAudioChannel, c.audioChannels);
  holder_->SetInt(kOutKeyAudioSampleRate, c.audioSampleRate);
  holder_->SetInt(kOutKeyGopSize, static_cast<int>(WholeFps(video)) * kGopSecondsTimesTen);

  // A path FFmpeg has no muxer for cannot be recorded: say so now rather than at the start.
  if (!ApplyParam(outputPath)) return false;
  ApplyRateControl(c.qualityLevel, width, height);
  return true;
}

RecOutputConfig CObsffmpegRecOutput::GetConfig() { return config_; }

bool CObsffmpegRecOutput::ApplyParam(const std::string& path) {
  const std::string formatName = FileExtension(path);
  if (!HasOutput()) return false;
  const AVOutputFormat* muxer = av_guess_format(nullptr, path.c_str(), nullptr);
  if (!muxer) return false;
  const bool hasMimeType = muxer->mime_type && *muxer->mime_type;
  holder_->SetBool(kOutKeyFormatMimeType, hasMimeType);
  holder_->SetBool(kOutKeyFormatMimeType, hasMimeType);
  const AVCodec* videoEncoder = avcodec_find_encoder(muxer->video_codec);
  const AVCodec* audioEncoder = avcodec_find_encoder(muxer->audio_codec);

  const RecOutputConfig& c = config_;
  holder_->SetBool(kOutKeyVideoEncoder, true);
  holder_->SetBool(kOutKeyAudioEncoder, true);
  holder_->SetInt(kOutKeyAudioEncoderId, 0);
  holder_->SetInt(kOutKeyVideoEncoderId, 0);
  holder_->SetString(kOutKeyUrl, path);
  holder_->SetString(kOutKeyFormatName, formatName);
  holder_->SetString(kOutKeySubsectionDir, c.segmentFolder);
  holder_->SetString(kOutKeySubsectionFileName, c.segmentFileName);
  holder_->SetInt(kOutKeySubsectionDuration, c.segmentDuration);
  holder_->SetInt64(kOutKeySubsectionFileSize, c.segmentFileSize);
  holder_->SetInt64(kOutKeyLimitDuration, c.limitDuration);
  holder_->SetInt64(kOutKeyLimitFileSize, c.limitFileSize);
  holder_->SetBool(kOutKeyNeedVideo, c.needVideo);
  holder_->SetBool(kOutKeyNeedAudio, c.needAudio);

  if (videoEncoder && c.needVideo) {
    std::string hardwareName;
    if (c.useHardwareEncoder) {
      const auto [width, height] = holder_->GetSize();
      hardwareName = SelectHardwareEncoder(path, width, height, kHardwareTrialFps, c.qualityLevel, "");
    }
    holder_->SetString(kOutKeyVideoEncoder, hardwareName.empty() ? videoEncoder->name : hardwareName);
    holder_->SetInt(kOutKeyVideoEncoderId, videoEncoder->id);
    hardwareEncoderInUse_ = !hardwareName.empty();
    rateControlMode_ = RateControlMode(hardwareEncoderInUse_, videoEncoder->id);
  }
  if (audioEncoder && c.needAudio) {
    holder_->SetBool(kOutKeyAudioEncoder, audioEncoder->name != nullptr);
    holder_->SetInt(kOutKeyAudioEncoderId, audioEncoder->id);
  }
  return true;
}

void CObsffmpegRecOutput::ApplyRateControl(int qualityLevel, int width, int height) {
  obs_video_info video{};
  obs_get_video_info(&video);
  const VideoRateValues v =
      ComputeVideoRate(rateControlMode_, hardwareEncoderInUse_, qualityLevel, width, height, video.fps_num, video.fps_den);

  int audioBitrate = 0, compressLevel = 0, globalQuality = 0;
  const std::string audioFormat = Lower(FileExtension(config_.path));
  if (audioFormat == kAudioExtFlac)
    compressLevel = config_.flacCompressionLevel;
  else if (audioFormat == kAudioExtOgg)
    globalQuality = config_.oggQuality * kOggQualityFactor;
  else
    audioBitrate = config_.audioBitrate;

  holder_->SetString(kOutKeyVideoEncodeMode, rateControlMode_);
  holder_->SetInt(kOutKeyAudioBitrate, audioBitrate);
  holder_->SetInt(kOutKeyAudioCompressLevel, compressLevel);
  holder_->SetInt(kOutKeyAudioGlobalQuality, globalQuality);
  holder_->SetInt(kOutKeyVideoBitrate, v.bitrate);
  holder_->SetInt(kOutKeyVideoQuality, v.quality);
  holder_->SetInt(kOutKeyVideoQmax, v.qmax);
  holder_->SetInt(kOutKeyVideoQmin, v.qmin);
  holder_->SetInt(kOutKeyVideoBFrame, v.bframes);
}

bool CObsffmpegRecOutput::SetVideoWatermark(bool on, const std::string& path) {
  if (!HasOutput()) return false;
  holder_->SetString(kOutKeyVideoWatermarkPath, path);
  holder_->SetBool(kOutKeyVideoIsAddWatermark, on);
  return true;
}

bool CObsffmpegRecOutput::SetAudioWatermark(bool on, const std::string& path) {
  if (!HasOutput()) return false;
  holder_->SetString(kOutKeyAudioWatermarkPath, path);
  holder_->SetBool(kOutKeyAudioIsAddWatermark, on);
  return true;
}

// ---- running ----

bool CObsffmpegRecOutput::Start() {
  AddState(kStateStarting);
  ResetStopData();
  if (!HasOutput()) {
    ShowBox(kTextNoOutput, kTitleError);
    return false;
  }
  if (config_.path.empty()) {
    ShowBox(kTextNoPath, kTitleError);
    return false;
  }
  if (HasState(kStateActive)) {
    ShowBox(kTextAlreadyRecording, kTitleNotice);
    return true;
  }
  {
    std::lock_guard lock(startOrderMutex_);
    startOrder_ = StartOrder{};
  }
  deactivated_ = false;
  if (holder_->Start()) return true;
  std::string error = holder_->GetLastError();
  if (error.empty()) error = kTextUnknownStartError;
  ShowBox(error.c_str(), kTitleError);
  return false;
}

bool CObsffmpegRecOutput::StartWithPath(std::string path) {
  if (!ApplyParam(path)) {
    ShowBox(kTextBadFileName, kTitleError);
    return false;
  }
  return Start();
}

bool CObsffmpegRecOutput::Stop(bool force) {
  RemoveState(kStatePaused);
  if (!HasState(kStateActive)) {
    ShowBox(kTextNotRecording, kTitleNotice);
    return false;
  }
  if (!HasOutput()) return true;
  holder_->Stop(force);
  return true;
}

bool CObsffmpegRecOutput::Pause() {
  AddState(kStatePaused);
  return holder_ && holder_->Pause(true);
}

bool CObsffmpegRecOutput::Resume() {
  RemoveState(kStatePaused);
  if (!holder_ || !holder_->IsPaused()) return false;
  holder_->Pause(false);
  return true;
}

bool CObsffmpegRecOutput::HasError() {
  std::lock_guard lock(stopMutex_);
  return static_cast<std::int32_t>(stop_.code) != 0;
}

std::string CObsffmpegRecOutput::GetLastError() {
  std::lock_guard lock(stopMutex_);
  return stop_.code == kStopNoSpace ? kTextNoSpace : stop_.lastError;
}

std::uint64_t CObsffmpegRecOutput::GetTotalBytes() { return holder_ ? holder_->GetTotalBytes() : 0; }

int CObsffmpegRecOutput::Type() { return 0; }

std::string CObsffmpegRecOutput::GetName() { return holder_ ? holder_->GetName() : ""; }

void CObsffmpegRecOutput::ResetStopData() {
  std::lock_guard lock(stopMutex_);
  stop_ = StopData{};
}

void CObsffmpegRecOutput::KeepStopData(calldata_t* data) {
  if (!data) return;
  long long code = 0;
  calldata_get_int(data, kStopKeyCode, &code);
  const char* error = calldata_string(data, kStopKeyLastError);
  std::lock_guard lock(stopMutex_);
  stop_.code = code;
  stop_.lastError = error ? error : "";
}

// ---- signals ----

void CObsffmpegRecOutput::ConnectSignals() {
  holder_->ConnectSignal(kSignalStarting, OnStartingSignal, this);
  holder_->ConnectSignal(kSignalStart, OnStartSignal, this);
  holder_->ConnectSignal(kSignalPause, OnPauseSignal, this);
  holder_->ConnectSignal(kSignalUnpause, OnUnpauseSignal, this);
  holder_->ConnectSignal(kSignalStopping, OnStoppingSignal, this);
  holder_->ConnectSignal(kSignalStop, OnStopSignal, this);
  holder_->ConnectSignal(kSignalFileFinished, OnFileFinishedSignal, this);
  holder_->ConnectSignal(kSignalDeactivate, OnDeactivateSignal, this);
  holder_->ConnectSignal(kSignalSegmentFinished, OnSegmentFinishedSignal, this);
}

void CObsffmpegRecOutput::OnStartingSignal(void* param, calldata_t*) {
  CObsffmpegRecOutput* self = Self(param);
  if (self->recall) self->recall->OnStarting(self);
  bool startHeld = false;
  {
    std::lock_guard lock(self->startOrderMutex_);
    self->startOrder_.startingSeen = true;
    startHeld = std::exchange(self->startOrder_.startHeld, false);
  }
  if (startHeld && self->recall) self->recall->OnStart(self);
}

void CObsffmpegRecOutput::OnStartSignal(void* param, calldata_t*) {
  CObsffmpegRecOutput* self = Self(param);
  self->RemoveState(kStateStarting);
  self->RemoveState(kStateStopping);
  {
    std::lock_guard lock(self->startOrderMutex_);
    if (!self->startOrder_.startingSeen) {
      self->startOrder_.startHeld = true;
      return;
    }
  }
  if (self->recall) self->recall->OnStart(self);
}

void CObsffmpegRecOutput::OnPauseSignal(void* param, calldata_t*) {
  CObsffmpegRecOutput* self = Self(param);
  if (self->recall) self->recall->OnPause(self);
}

void CObsffmpegRecOutput::OnUnpauseSignal(void* param, calldata_t*) {
  CObsffmpegRecOutput* self = Self(param);
  if (self->recall) self->recall->OnUnpause(self);
}

void CObsffmpegRecOutput::OnStoppingSignal(void* param, calldata_t*) {
  CObsffmpegRecOutput* self = Self(param);
  self->AddState(kStateStopping);
  if (self->recall) self->recall->OnStopping(self);
}

void CObsffmpegRecOutput::OnStopSignal(void* param, calldata_t* data) {
  CObsffmpegRecOutput* self = Self(param);
  self->RemoveState(kStateStarting);
  self->RemoveState(kStateStopping);
  self->KeepStopData(data);
  if (self->recall) self->recall->OnStop(self);
}

void CObsffmpegRecOutput::OnFileFinishedSignal(void* param, calldata_t* data) {
  CObsffmpegRecOutput* self = Self(param);
  if (self->recall) self->recall->OnFileFinished(FileNameOf(data), self);
}

void CObsffmpegRecOutput::OnDeactivateSignal(void* param, calldata_t*) {
  CObsffmpegRecOutput* self = Self(param);
  // Before the recall: its handlers may run while libobs still calls the output active.
  self->deactivated_ = true;
  if (self->recall) self->recall->OnDeactivate(self);
}

void CObsffmpegRecOutput::OnSegmentFinishedSignal(void* param, calldata_t* data) {
  CObsffmpegRecOutput* self = Self(param);
  if (self->recall) self->recall->OnSegmentFinished(FileNameOf(data), self);
}
