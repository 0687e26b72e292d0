#include <gtest/gtest.h>
#include <pthread.h>
#include <util/platform.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/enum/audio_device_list.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcADev.h"
#include "engine/sources/IRecSrcClickSound.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_sources/OneSourceTest.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/ShownScene.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/media_check.h"
#include "tests/support/tone.h"

namespace {

// What a libobs source hands on: its first channel, with the time of each packet.
class SoundTap {
 public:
  explicit SoundTap(IRecSrc* src) : source_(src->GetObsSrc()->GetSource()) {
    obs_source_add_audio_capture_callback(source_.get(), &SoundTap::OnAudio, this);
  }
  ~SoundTap() { obs_source_remove_audio_capture_callback(source_.get(), &SoundTap::OnAudio, this); }

  struct Packet {
    std::uint64_t timestamp;
    std::vector<float> samples;
  };
  std::vector<Packet> Packets() {
    std::lock_guard<std::mutex> lock(mutex_);
    return packets_;
  }
  size_t SampleCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const Packet& p : packets_) n += p.samples.size();
    return n;
  }
  // Holds up the thread that hands on the next packet: the source's own capture thread.
  void HoldNextPacketFor(std::chrono::milliseconds hold) { hold_ = hold; }
  std::string HeldThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    return heldThread_;
  }

 private:
  static void OnAudio(void* param, obs_source_t*, const audio_data* audio, bool muted) {
    auto* self = static_cast<SoundTap*>(param);
    if (const std::chrono::milliseconds hold = self->hold_.exchange({}); hold.count() > 0) {
      char name[16] = {};
      pthread_getname_np(pthread_self(), name, sizeof name);
      {
        std::lock_guard<std::mutex> lock(self->mutex_);
        self->heldThread_ = name;
      }
      std::this_thread::sleep_for(hold);
    }
    if (muted || !audio->data[0]) return;
    const auto* first = reinterpret_cast<const float*>(audio->data[0]);
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->packets_.push_back({audio->timestamp, std::vector<float>(first, first + audio->frames)});
  }

  ObsSourceRef source_;
  std::atomic<std::chrono::milliseconds> hold_{};
  std::mutex mutex_;
  std::vector<Packet> packets_;
  std::string heldThread_;
};

std::uint32_t MixRate() {
  obs_audio_info oai{};
  obs_get_audio_info(&oai);
  return oai.samples_per_sec;
}

class SoundSources : public OneSourceTest {
 protected:
  void SetUp() override {
    if (!std::getenv("PULSE_SERVER") || !std::getenv("VELMARIS_TEST_SINK")) GTEST_SKIP() << "needs the test sound server";
    OneSourceTest::SetUp();
  }
};

size_t CountSources() {
  size_t n = 0;
  obs_enum_sources([](void* count, obs_source_t*) { return ++*static_cast<size_t*>(count), true; }, &n);
  return n;
}

TEST_F(SoundSources, DeviceListsHoldDefaultAndTheTestSinkAndLeaveNoSourceBehind) {
  const std::wstring sink = SOUI::Utf8ToW(std::getenv("VELMARIS_TEST_SINK"));
  const size_t before = CountSources();
  const auto inputs = GetAudioDeviceList(false);
  EXPECT_EQ(CountSources(), before);
  ASSERT_TRUE(inputs.count(L"Default"));
  EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [&](auto& d) { return d.second == sink + L".monitor"; }));
  const auto outputs = GetAudioDeviceList(true);
  ASSERT_TRUE(outputs.count(L"Default"));
  EXPECT_TRUE(std::any_of(outputs.begin(), outputs.end(), [&](auto& d) { return d.second == sink; }));
}

TEST_F(SoundSources, ClonesKeepDeviceStateButClickSoundClonesStartAtTheDefaultVolume) {
  auto* mic = Make<IRecSrcADev>(RecSrcADevIn);
  ASSERT_NE(mic, nullptr);
  mic->SetDeviceId("some_source");
  mic->SetUseDeviceTiming(true);
  mic->SetVolume(0.5f);
  mic->SetMuted(true);
  mic->SetEnabled(false);
  std::unique_ptr<IRecSrc> clone(src_->Clone());
  auto* c = dynamic_cast<IRecSrcADev*>(clone.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(clone->GetType(), RecSrcADevIn);
  EXPECT_EQ(c->GetDeviceId(), "some_source");
  EXPECT_TRUE(c->GetUseDeviceTiming());
  EXPECT_FLOAT_EQ(c->GetVolume(), 0.5f);
  EXPECT_TRUE(c->GetMuted());
  EXPECT_FALSE(c->GetEnabled());
  clone.reset();

  IRecSrc* click = CObsEngine::GetInstance()->CreateSource(RecSrcClickSound);
  dynamic_cast<IRecSrcClickSound*>(click)->SetVolume(0.3f);
  std::unique_ptr<IRecSrc> clickClone(click->Clone());
  EXPECT_FLOAT_EQ(dynamic_cast<IRecSrcClickSound*>(clickClone.get())->GetVolume(), 1.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<IRecSrcClickSound*>(click)->GetVolume(), 0.3f);
  CObsEngine::GetInstance()->DestroySource(&click);
}

TEST_F(SoundSources, SystemSoundRecordsAToneInTheSink) {
  TonePlayer tone;
  auto* system = Make<IRecSrcADev>(RecSrcADevOut);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->GetDeviceId(), "default");
  ShownScene scene(src_);
  SoundTap tap(src_);
  const std::uint32_t rate = MixRate();
  ASSERT_TRUE(Eventually([&] { return tap.SampleCount() >= 3 * rate; }));

  std::vector<float> recorded;
  for (const auto& p : tap.Packets()) recorded.insert(recorded.end(), p.samples.begin(), p.samples.end());
  // The last second: the tone is playing throughout it.
  const std::vector<float> last(recorded.end() - rate, recorded.end());
  EXPECT_NEAR(Rms(last), kToneAmplitude / std::sqrt(2.0), 0.1);
  const double at440 = Strength(last, kToneHz, rate);
  for (double other : {220.0, 330.0, 550.0, 880.0, 1000.0}) EXPECT_GT(at440, 10 * Strength(last, other, rate)) << other;
}

// A stall of the capture (a busy machine, a slow sound server) leaves the sound captured meanwhile
// waiting in the stream. It is still stamped with the time it was captured, so it fills the stall
// in the recording instead of going to silence, and the sound after it keeps its time.
TEST_F(SoundSources, SoundHeldUpInTheCaptureKeepsTheTimeItWasCaptured) {
  TonePlayer tone;
  ASSERT_NE(Make<IRecSrcADev>(RecSrcADevOut), nullptr);
  ShownScene scene(src_);
  SoundTap tap(src_);
  const std::uint32_t rate = MixRate();
  ASSERT_TRUE(Eventually([&] { return tap.SampleCount() >= rate / 2; }));
  const size_t before = tap.Packets().size();
  tap.HoldNextPacketFor(std::chrono::milliseconds(1000));
  ASSERT_TRUE(Eventually([&] { return tap.SampleCount() >= 3 * rate; }));
  EXPECT_EQ(tap.HeldThread(), "sound-capture");

  // libobs smooths stamps that stray less than 70 ms from where the last packet ended; a packet
  // stamped further off is taken where its stamp says, leaving a gap or an overlap.
  constexpr std::int64_t kSmoothedNs = 70'000'000;
  const std::vector<SoundTap::Packet> packets = tap.Packets();
  for (size_t i = before; i + 1 < packets.size(); ++i) {
    const std::uint64_t end = packets[i].timestamp + util_mul_div64(packets[i].samples.size(), 1000000000ULL, rate);
    const auto off = static_cast<std::int64_t>(packets[i + 1].timestamp - end);
    EXPECT_LT(std::llabs(off), kSmoothedNs) << "packet " << i + 1 << " of " << packets.size();
  }
}

TEST_F(SoundSources, SystemSoundRecordedIntoAFileHoldsTheTone) {
  TonePlayer tone;
  ASSERT_NE(Make<IRecSrcADev>(RecSrcADevOut), nullptr);
  ShownScene scene(src_);
  TempFolder folder;
  const std::string path = folder.File("tone.wav");
  ObsDataRef settings(obs_data_create());
  obs_data_set_string(settings.get(), kOutKeyUrl, path.c_str());
  obs_data_set_string(settings.get(), kOutKeyFormatName, "wav");
  obs_data_set_bool(settings.get(), kOutKeyNeedVideo, false);
  ObsOutputRef output(obs_output_create(kFfmpegOutputId, "tone recording", settings.get(), nullptr));
  ASSERT_TRUE(output);
  obs_output_set_mixers(output.get(), 1);
  ASSERT_TRUE(obs_output_start(output.get())) << obs_output_get_last_error(output.get());
  std::this_thread::sleep_for(std::chrono::seconds(3));
  obs_output_stop(output.get());
  ASSERT_TRUE(Eventually([&] { return !obs_output_active(output.get()); }));

  const MediaCheck m = CheckMedia(path);
  ASSERT_TRUE(m.opened);
  EXPECT_NEAR(m.audioSeconds, 3.0, 0.5);
  ASSERT_GT(m.audioRate, 0);
  const auto rate = static_cast<std::uint32_t>(m.audioRate);
  ASSERT_GE(m.firstChannel.size(), 2 * rate);
  // The last second before the stop: the tone is playing throughout it.
  const std::vector<float> last(m.firstChannel.end() - rate, m.firstChannel.end());
  EXPECT_NEAR(Rms(last), kToneAmplitude / std::sqrt(2.0), 0.1);
  const double at440 = Strength(last, kToneHz, rate);
  for (double other : {220.0, 330.0, 550.0, 880.0, 1000.0}) EXPECT_GT(at440, 10 * Strength(last, other, rate)) << other;
}

TEST_F(SoundSources, ClicksAddTheClickSoundAtTheirTimes) {
  Make<IRecSrcClickSound>(RecSrcClickSound);
  ShownScene scene(src_);
  ScreenPainter painter;  // other tests click only while they hold the screen
  painter.MovePointer(500, 500);
  SoundTap tap(src_);
  const std::uint64_t quietUntil = os_gettime_ns();
  std::vector<std::uint64_t> clicks;
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // spaces the clicks apart; not a wait for a result
    clicks.push_back(os_gettime_ns());
    painter.Click(i == 1 ? 3 : 1);
  }
  auto loudNear = [&](std::uint64_t at) {
    for (const auto& p : tap.Packets()) {
      const double distance = std::abs(static_cast<double>(p.timestamp) - static_cast<double>(at));
      if (distance < 400e6 && Rms(p.samples) > 0.05) return true;
    }
    return false;
  };
  for (std::uint64_t at : clicks) {
    EXPECT_TRUE(Eventually([&] { return loudNear(at); })) << "no click sound near a click";
  }
  for (const auto& p : tap.Packets()) {
    if (p.timestamp + 100000000 < quietUntil) {
      EXPECT_LT(Rms(p.samples), 0.01) << "sound before any click";
    }
  }
}

}  // namespace
