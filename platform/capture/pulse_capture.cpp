#include "platform/capture/pulse_capture.h"

#include <pthread.h>
#include <util/platform.h>

#include <chrono>
#include <utility>
#include <vector>

#include "platform/capture/pulse_record_stream.h"
#include "platform/capture/sound_block_clock.h"
#include "platform/capture/sound_start.h"
#include "platform/capture/sound_thread_priority.h"

namespace {

constexpr char kCaptureClientName[] = "Velmaris";
constexpr char kStreamName[] = "recording";
constexpr char kSoundThreadName[] = "sound-capture";
constexpr int kChannels = 2;
constexpr int kFragmentMs = 20;
constexpr auto kRetryPeriod = std::chrono::seconds(1);
constexpr auto kRetryStep = std::chrono::milliseconds(50);

std::uint32_t SampleRate() {
  obs_audio_info oai{};
  return obs_get_audio_info(&oai) && oai.samples_per_sec ? oai.samples_per_sec : 48000;
}

// The sound the stream holds beyond what was read: its latency as the server last reported it,
// brought up to now by the client.
std::uint64_t QueuedNs(PulseRecordStream& stream) {
  const pa_usec_t latency = stream.Latency();
  return latency == static_cast<pa_usec_t>(-1) ? 0 : latency * 1000;
}

}  // namespace

void PulseCapture::Start(const std::string& device) {
  Stop();
  running_ = true;
  sound_start::Attach(this, source_, device);
  thread_ = std::thread(&PulseCapture::Run, this, device);
}

void PulseCapture::Stop() {
  if (!running_.exchange(false)) return;
  thread_.join();
  sound_start::Detach(this);
}

void PulseCapture::Run(std::string device) {
  pthread_setname_np(pthread_self(), kSoundThreadName);
  RaiseToSoundPriority();
  const std::uint32_t rate = SampleRate();
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, rate, kChannels};
  const std::uint32_t fragmentFrames = rate * kFragmentMs / 1000;
  const std::uint32_t fragmentBytes = fragmentFrames * kChannels * sizeof(float);
  // Small fragments: with the server's default a read waits for a large block.
  const pa_buffer_attr attr{static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
                            static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1), fragmentBytes};
  const std::uint64_t fragmentNs = util_mul_div64(fragmentFrames, 1000000000ULL, rate);
  std::vector<float> samples(static_cast<size_t>(fragmentFrames) * kChannels);
  SoundBlockClock clock;
  // Stop returns within a poll step, even from a server that stopped answering.
  const PulseRecordStream::KeepGoing running = [this] { return running_.load(); };
  while (running_.load()) {
    sound_start::NoteOpening(this);
    PulseRecordStream stream;
    const bool opened = stream.Open(kCaptureClientName, device, kStreamName, spec, attr, running);
    clock.Reset();
    bool delivered = false;
    while (opened && running_.load()) {
      const std::uint64_t readFrom = os_gettime_ns();
      if (!stream.Read(samples.data(), fragmentBytes, running)) break;
      const std::uint64_t readTo = os_gettime_ns();
      obs_source_audio audio{};
      audio.data[0] = reinterpret_cast<const std::uint8_t*>(samples.data());
      audio.frames = fragmentFrames;
      audio.speakers = SPEAKERS_STEREO;
      audio.format = AUDIO_FORMAT_FLOAT;
      audio.samples_per_sec = rate;
      // A read that returns at once found the block waiting; one that waits for most of a block
      // ended as the block arrived, or was held up by the scheduler while sound queued behind it.
      audio.timestamp = clock.Stamp(readTo, fragmentNs, readTo - readFrom >= fragmentNs / 2, QueuedNs(stream));
      obs_source_output_audio(source_, &audio);
      if (!std::exchange(delivered, true)) sound_start::NoteFirstBlock(this);
    }
    sound_start::NoteNoStream(this);
    const auto retry = std::chrono::steady_clock::now() + kRetryPeriod;
    while (running_.load() && std::chrono::steady_clock::now() < retry) std::this_thread::sleep_for(kRetryStep);
  }
}
