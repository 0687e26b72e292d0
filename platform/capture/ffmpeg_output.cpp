// The recording output "ffmpeg_output": takes the canvas at the times of libobs's raw frames, and
// libobs's sound, and hands them to the file writer, which encodes and muxes on its own thread.
// The output ends when libobs stops it or by itself (a limit, a full disk, an error); either way
// the finished file is announced with "ffdeactive" before libobs reports the stop.
#include <obs-module.h>
#include <util/platform.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/capture/capture_demand.h"
#include "platform/capture/canvas_readback.h"
#include "platform/capture/canvas_to_i420.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/conversion_warm_up.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/ffmpeg_output_settings.h"
#include "platform/capture/obs_refs.h"
#include "platform/capture/sound_start.h"
#include "platform/encoder/RecordingWriter.h"

namespace {

// How long a start waits at most for the screen captures' first tries at a picture. A capture
// woken from rest tries at once, but a busy machine may hold it up for a second or more, and a
// recording begun before its picture opens on frames without the screen: only a capture that
// hangs takes this long.
constexpr std::chrono::milliseconds kFirstPictureWait{5000};
// And for libobs to draw them: a frame or two, longer on a machine with no time to spare. Also how
// long a start waits for libobs's first frame to reach the output.
constexpr std::chrono::milliseconds kFirstDrawWait{1000};
// And for libobs's first frame converted for an output: only a graphics thread that hangs takes this
// long (see ConversionWarmUp).
constexpr std::chrono::milliseconds kFirstConversionWait{3000};
// How long a start waits at most for the sound captures' first blocks: a new capture stream hears
// nothing until the sink posts its next block, as long as the playing program's buffer, about
// two seconds with common players. A device that takes longer is not waited for.
constexpr std::chrono::milliseconds kFirstSoundWait{2500};

struct FfmpegOutput {
  obs_output_t* output = nullptr;
  // Replaced only at start, while libobs delivers no data; read by the data callbacks.
  std::unique_ptr<encoder::RecordingWriter> writer;
  // Likewise, while the recording takes pictures: the canvas as drawn, and its conversion.
  std::unique_ptr<CanvasReader> canvas;
  std::unique_ptr<CanvasToI420> toI420;
  std::atomic<bool> capturing{false};
  // libobs's frames of an earlier time are dropped: they were drawn before the start's pictures.
  std::atomic<std::uint64_t> firstFrameNs{0};
  // Set by the first frame libobs hands over after a start, dropped or not.
  std::atomic<bool> frameReached{false};
  // False from the start of a capture until the writer's thread has handed its end to libobs.
  std::atomic<bool> endHandedOver{true};
  std::atomic<std::uint64_t> lastTotalBytes{0};
  // The mix the sound is taken from while connected, and the moment the recording's sound starts.
  std::mutex soundMutex;
  audio_t* soundFrom = nullptr;
  std::size_t soundMix = 0;
  std::uint32_t soundRate = 0;
  std::uint64_t soundStartNs = 0;
};

// While the output captures, the screen captures keep the recording pace.
void BeginCapturing(FfmpegOutput* self) {
  self->endHandedOver = false;
  self->capturing = true;
  capture_demand::AddRecording();
}

// True for the call that ended the capture.
bool EndCapturing(FfmpegOutput* self) {
  if (!self->capturing.exchange(false)) return false;
  if (self->canvas) self->canvas->StopReading();
  capture_demand::RemoveRecording();
  return true;
}

// The sound is taken straight from libobs's mix, each block with the time it was captured, and the
// writer cuts the pauses out of it by those times. libobs's own sound for outputs is cut by pause
// data that its video thread clears at the first frame after the pause, while the sound of the
// pause's last stretch is still held back for mixing: that stretch reached the file after every
// pause, and everything after it came that much later. libobs also times its sound by the samples
// it passed on rather than by when they were captured.
void OnMixedSound(void* data, std::size_t, audio_data* frames) {
  auto* self = static_cast<FfmpegOutput*>(data);
  const std::uint32_t rate = self->soundRate;
  std::uint64_t timestamp = frames->timestamp;
  const float* planes[MAX_AV_PLANES];
  for (int i = 0; i < MAX_AV_PLANES; ++i) planes[i] = reinterpret_cast<const float*>(frames->data[i]);
  std::uint32_t count = frames->frames;
  // Sound from before the start belongs to no recording. With a picture the writer starts the
  // sound at the first frame itself, which libobs may have drawn a few frames before the start.
  if (timestamp < self->soundStartNs) {
    const std::uint64_t skip = util_mul_div64(self->soundStartNs - timestamp, rate, 1000000000ULL);
    if (skip >= count) return;
    for (const float*& plane : planes)
      if (plane) plane += skip;
    count -= static_cast<std::uint32_t>(skip);
    timestamp = self->soundStartNs;
  }
  self->writer->PushAudio(planes, static_cast<int>(count), timestamp);
}

bool ConnectSound(FfmpegOutput* self, std::uint64_t startNs) {
  audio_t* audio = obs_output_audio(self->output);
  const std::size_t mixers = obs_output_get_mixers(self->output);
  std::size_t mix = 0;
  while (mix < MAX_AUDIO_MIXES && !(mixers & (std::size_t{1} << mix))) ++mix;
  if (!audio || mix == MAX_AUDIO_MIXES) return false;
  const audio_output_info* info = audio_output_get_info(audio);
  const audio_convert_info floats{info->samples_per_sec, AUDIO_FORMAT_FLOAT_PLANAR, info->speakers};
  std::lock_guard lock(self->soundMutex);
  self->soundStartNs = startNs;
  self->soundRate = info->samples_per_sec;
  if (!audio_output_connect(audio, mix, &floats, OnMixedSound, self)) return false;
  self->soundFrom = audio;
  self->soundMix = mix;
  return true;
}

// Once it returns, the mix calls nothing of this output any more.
void DisconnectSound(FfmpegOutput* self) {
  std::lock_guard lock(self->soundMutex);
  if (!self->soundFrom) return;
  audio_output_disconnect(self->soundFrom, self->soundMix, OnMixedSound, self);
  self->soundFrom = nullptr;
}

// The time of the canvas frame libobs is at now: frames are drawn on a grid of its frame interval.
std::uint64_t CurrentFrameTime() {
  const std::uint64_t frame = obs_get_video_frame_time();
  const std::uint64_t interval = obs_get_frame_interval_ns();
  const std::uint64_t now = os_gettime_ns();
  if (interval == 0 || frame >= now) return frame;
  return frame + (now - frame) / interval * interval;
}

void SignalFileName(obs_output_t* output, const char* signal, const std::string& path) {
  calldata_t data;
  calldata_init(&data);
  calldata_set_ptr(&data, "output", output);
  calldata_set_string(&data, kSignalKeyFileName, path.c_str());
  signal_handler_signal(obs_output_get_signal_handler(output), signal, &data);
  calldata_free(&data);
}

// Called on the writer's thread once the last file is complete.
void OnFinished(FfmpegOutput* self, const std::string& path, int code, const std::string& error, bool byItself) {
  if (self->writer) self->lastTotalBytes = static_cast<std::uint64_t>(self->writer->TotalBytes());
  DisconnectSound(self);
  if (!EndCapturing(self)) return;
  SignalFileName(self->output, kSignalFileFinished, path);
  if (!error.empty()) obs_output_set_last_error(self->output, error.c_str());
  if (code != encoder::kStopSuccess || byItself) {
    obs_output_signal_stop(self->output, code);
  } else {
    obs_output_end_data_capture(self->output);
  }
  self->endHandedOver = true;
}

// The output keeps its pauses itself: the writer cuts the stretch between a pause's two signals
// out of the picture and the sound. libobs withholds a pause's frames too, from the frame two
// intervals after the one being drawn at "pause" to the one two intervals after the one being drawn
// at "unpause": the writer's stretch is reckoned the same way, a moment later, so it begins and
// ends on the same frames or, when a frame was drawn in between, one frame later. Its start is
// still a frame that has not been drawn, and the mix hands sound over long after it was captured:
// nothing of the pause has reached the writer before it is told.
std::uint64_t PauseMomentNs() { return CurrentFrameTime() + 2 * obs_get_frame_interval_ns(); }

void OnPause(void* data, calldata_t*) {
  auto* self = static_cast<FfmpegOutput*>(data);
  if (self->writer) self->writer->NotePause(PauseMomentNs());
}

void OnUnpause(void* data, calldata_t*) {
  auto* self = static_cast<FfmpegOutput*>(data);
  if (self->writer) self->writer->NoteResume(PauseMomentNs());
}

// libobs names a pause's end from the last frame the output had: until a frame reached it, that
// end lies off the frame grid, no frame ever matches it, and every later frame would be withheld.
// A start returns only once a frame came, so that no pause can be asked before.
void WaitForTheFirstFrame(FfmpegOutput* self) {
  const auto giveUp = std::chrono::steady_clock::now() + kFirstDrawWait;
  while (!self->frameReached && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (!self->frameReached)
    blog(LOG_WARNING, "recording starts before libobs handed it a frame: a pause asked at once may hold the picture");
}

const char* GetName(void*) { return "Velmaris recording output"; }

void* Create(obs_data_t*, obs_output_t* output) {
  auto* self = new FfmpegOutput;
  self->output = output;
  signal_handler_t* handler = obs_output_get_signal_handler(output);
  signal_handler_add(handler, "void ffdeactive(ptr output, string filename)");
  signal_handler_add(handler, "void successSubsection(ptr output, string filename)");
  signal_handler_connect(handler, "pause", OnPause, self);
  signal_handler_connect(handler, "unpause", OnUnpause, self);
  return self;
}

void Destroy(void* data) {
  auto* self = static_cast<FfmpegOutput*>(data);
  signal_handler_t* handler = obs_output_get_signal_handler(self->output);
  signal_handler_disconnect(handler, "pause", OnPause, self);
  signal_handler_disconnect(handler, "unpause", OnUnpause, self);
  EndCapturing(self);       // libobs is done with this output: nothing more to announce
  DisconnectSound(self);
  self->writer.reset();     // stops and joins the writer's thread
  delete self;
}

bool Start(void* data) {
  auto* self = static_cast<FfmpegOutput*>(data);
  // Wakes the screen captures at rest now, while the writer gets ready.
  capture_demand::RecordingStart wake;
  DisconnectSound(self);
  self->writer.reset();
  self->canvas.reset();
  self->toI420.reset();
  obs_video_info video{};
  obs_audio_info audio{};
  if (!obs_get_video_info(&video) || !obs_get_audio_info(&audio)) {
    obs_output_set_last_error(self->output, "libobs video or audio is not running");
    return false;
  }
  ObsDataRef settings(obs_output_get_settings(self->output));
  encoder::EncoderConfig config = ReadFfmpegOutputSettings(settings.get(), video, audio);
  if (config.url.empty() && (!config.Segmented() || config.segmentDir.empty() || config.segmentName.empty())) {
    obs_output_set_last_error(self->output, "no output file set");
    return false;
  }
  // libobs binds an output to the video and sound of the moment it was made, and a reset since
  // (every mode sets the canvas to its own size) has freed those: bind it to the current ones.
  obs_output_set_media(self->output, obs_get_video(), obs_get_audio());
  // Frames are taken even for a recording of sound alone (the writer drops them): the sound comes
  // from the mix (OnMixedSound), and libobs delivers nothing to an output that takes neither.
  if (!obs_output_can_begin_data_capture(self->output, 0)) return false;
  // libobs's frames are taken as they are, for their times alone: any conversion would cost libobs's
  // video thread a pass over each. The pictures are the canvas's, converted here in its colour
  // space and range, and the file is tagged with them.
  config.inputNv12 = false;
  config.inputBt601 = video.colorspace == VIDEO_CS_601 && video.range != VIDEO_RANGE_FULL;
  video_scale_info conversion{video.output_format, video.output_width, video.output_height, video.range,
                              video.colorspace};
  obs_output_set_video_conversion(self->output, &conversion);
  ConversionWarmUp warmUp(conversion);

  encoder::RecordingWriter::Events events;
  obs_output_t* output = self->output;
  events.segmentFinished = [output](const std::string& path) {
    SignalFileName(output, kSignalSegmentFinished, path);
  };
  events.finished = [self](const std::string& path, int code, const std::string& error, bool byItself) {
    OnFinished(self, path, code, error, byItself);
  };
  self->writer = std::make_unique<encoder::RecordingWriter>();
  std::string error;
  if (!self->writer->Start(config, std::move(events), &error)) {
    obs_output_set_last_error(self->output, error.c_str());
    self->writer.reset();
    return false;
  }
  if (self->writer->RecordsVideo()) {
    self->canvas = std::make_unique<CanvasReader>();
    self->toI420 = std::make_unique<CanvasToI420>(config.width, config.height, video.colorspace != VIDEO_CS_601,
                                                  video.range == VIDEO_RANGE_FULL);
  }
  for (const std::string& device : sound_start::WaitForFirstSound(kFirstSoundWait))
    blog(LOG_WARNING, "recording starts without the sound of %s: it delivered nothing within %lld ms", device.c_str(),
         static_cast<long long>(kFirstSoundWait.count()));
  wake.WaitForPictures(kFirstPictureWait);
  wake.WaitUntilDrawn(kFirstDrawWait);
  warmUp.Wait(kFirstConversionWait);
  self->firstFrameNs = wake.FirstPictureTime();
  self->frameReached = false;
  BeginCapturing(self);
  // The sound from here on is the recording's, however late the first frame comes; with a picture
  // the writer places it against that frame.
  const std::uint64_t begun = CurrentFrameTime();
  const std::uint64_t soundFromNs = self->writer->RecordsVideo() ? 0 : begun;
  const bool soundConnected = ConnectSound(self, soundFromNs);
  if (!soundConnected || !obs_output_begin_data_capture(self->output, 0)) {
    const char* reason = soundConnected ? "libobs did not begin to hand over the capture"
                                        : "the recording's sound mix could not be connected";
    blog(LOG_WARNING, "recording refused after its file was begun: %s", reason);
    obs_output_set_last_error(self->output, reason);
    DisconnectSound(self);
    EndCapturing(self);
    self->endHandedOver = true;  // nothing was begun: there is no end to hand over
    self->writer->Discard();
    self->writer.reset();
    return false;
  }
  WaitForTheFirstFrame(self);
  return true;
}

// A stop that comes once the capture has ended. libobs clears its "stopping" event just before
// it calls the output's stop, and its thread that ends a capture sets the event as its last step.
// A stop whose check of the output came while that thread still ran (the user's, or the forced one
// of a destroy) clears the event after the thread set it, and libobs's destroy and the next start
// would wait on it for ever: when that thread is through, the event is set again by ending the
// capture once more, which libobs answers with a second "stop" that carries no error.
void StopAfterTheEnd(FfmpegOutput* self) {
  // The writer's thread is between the end of its capture and the hand-over: it announces the
  // finished file, whose handlers only note it or post it on (none may wait for a stopping thread).
  while (!self->endHandedOver) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Still active: libobs's thread has yet to set the event, after this stop cleared it.
  if (obs_output_active(self->output)) return;
  obs_output_end_data_capture(self->output);
}

// `ts` is the moment of the stop (0 when libobs forces it): libobs hands sound over one buffering
// interval after it was captured, so the writer keeps taking data until both streams passed it.
void Stop(void* data, std::uint64_t ts) {
  auto* self = static_cast<FfmpegOutput*>(data);
  if (!self->capturing) {
    StopAfterTheEnd(self);
    return;
  }
  if (self->writer) self->writer->Stop(ts);
}

void RawVideo(void* data, video_data* frame) {
  auto* self = static_cast<FfmpegOutput*>(data);
  self->frameReached = true;
  if (frame->timestamp < self->firstFrameNs.load()) return;
  if (!self->canvas) return;
  // Converted only for a frame the writer queues (see RecordingWriter::PushVideo).
  self->writer->PushVideo(frame->timestamp, [self, frame](const std::uint8_t* planes[3], int linesizes[3]) {
    bool converted = false;
    self->canvas->Use(frame->timestamp,
                      [self, &converted](const CanvasPicture& picture) { converted = self->toI420->Convert(picture); });
    if (!converted) return false;
    std::copy_n(self->toI420->Planes(), 3, planes);
    std::copy_n(self->toI420->Linesizes(), 3, linesizes);
    return true;
  });
}

void GetDefaults(obs_data_t* settings) {
  obs_data_set_default_bool(settings, kOutKeyNeedVideo, true);
  obs_data_set_default_bool(settings, kOutKeyNeedAudio, true);
  obs_data_set_default_int(settings, kOutKeyGopSize, 20);
  obs_data_set_default_int(settings, kOutKeyScaleWidth, -1);
  obs_data_set_default_int(settings, kOutKeyScaleHeight, -1);
  obs_data_set_default_int(settings, kOutKeyAudioChannel, -1);
  obs_data_set_default_int(settings, kOutKeyAudioSampleRate, -1);
  obs_data_set_default_string(settings, kOutKeyVideoEncodeMode, "vbr");
  obs_data_set_default_int(settings, kOutKeyVideoBFrame, -1);
}

std::uint64_t GetTotalBytes(void* data) {
  auto* self = static_cast<FfmpegOutput*>(data);
  return self->writer ? static_cast<std::uint64_t>(self->writer->TotalBytes()) : self->lastTotalBytes.load();
}

int GetDroppedFrames(void* data) {
  auto* self = static_cast<FfmpegOutput*>(data);
  return self->writer ? self->writer->SkippedFrames() : 0;
}

obs_output_info MakeInfo() {
  obs_output_info info{};
  info.id = kFfmpegOutputId;
  info.flags = OBS_OUTPUT_VIDEO | OBS_OUTPUT_CAN_PAUSE;
  info.get_name = GetName;
  info.create = Create;
  info.destroy = Destroy;
  info.start = Start;
  info.stop = Stop;
  info.raw_video = RawVideo;
  info.get_defaults = GetDefaults;
  info.get_total_bytes = GetTotalBytes;
  info.get_dropped_frames = GetDroppedFrames;
  return info;
}

}  // namespace

const obs_output_info ffmpeg_output_info = MakeInfo();
