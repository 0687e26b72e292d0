// Recording from code through the recording part: every mode with a builder (the device modes over
// made-up cameras), fresh outputs, refused starts, the sound settings that reach every mode, and
// the walks over every scene.
#include <gtest/gtest.h>
#include <obs.h>

#include <algorithm>
#include <future>
#include <thread>

#include "app/controller/audio_device_setting.h"
#include "app/controller/mode_keys.h"
#include "engine/enum/audio_device_list.h"
#include "engine/enum/window_enum.h"
#include "engine/output/CObsffmpegRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcADev.h"
#include "engine/sources/IRecSrcClickSound.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/crop_monitor_table.h"
#include "modes/builders/task_sources.h"
#include "tests/app/controller/controller_fixture.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/ColourCameras.h"
#include "tests/support/frame_colours.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/MessageProbe.h"
#include "tests/support/media_check.h"
#include "tests/support/tone.h"

namespace {

using namespace std::chrono_literals;

constexpr int kRate = 44100;

// An output whose start fails, as one does when its file cannot be made.
class FailingOutput : public CObsffmpegRecOutput {
 public:
  bool Start() override {
    AddState(kStateStarting);
    return false;
  }
};

bool HasSoundServer() { return std::getenv("PULSE_SERVER") && std::getenv("VELMARIS_TEST_SINK"); }

std::vector<float> Slice(const std::vector<float>& s, double from, double to) {
  const auto a = std::min(s.size(), static_cast<size_t>(from * kRate));
  const auto b = std::min(s.size(), static_cast<size_t>(to * kRate));
  return std::vector<float>(s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b));
}

// The 0.1 s stretch with the most sound between two times.
std::vector<float> LoudestSlice(const std::vector<float>& s, double from, double to) {
  std::vector<float> loudest;
  for (double t = from; t + 0.1 <= to; t += 0.05) {
    std::vector<float> slice = Slice(s, t, t + 0.1);
    if (loudest.empty() || Rms(slice) > Rms(loudest)) loudest = std::move(slice);
  }
  return loudest;
}

class RecordControl : public ControllerOnEngine {
 protected:
  void SetUp() override {
    ControllerOnEngine::SetUp();
    if (IsSkipped()) return;
    setting_->videoResolution = 1;  // 480 x 360
    setting_->audioFormat.name = L"MP3";
    setting_->audioSampleRate = kRate;
    setting_->audioQuality = 128;
  }

  // The system sound, by the test sink's name, is the recording's only sound source.
  void RecordTheTestSink() {
    record_->SetAudioEnabled(0, 1);
    const std::wstring sink = Utf8ToWideStr(std::getenv("VELMARIS_TEST_SINK"));
    for (const auto& [name, id] : GetAudioDeviceList(true))
      if (id == sink) setting_->systemSoundDevice = name;
  }
};

TEST_F(RecordControl, EveryModeWithABuilderRecordsItsStreams) {
  struct Case {
    const wchar_t* key;
    const char* extension;
    bool video;
  } cases[] = {{kModeKeyFullscreen, ".mp4", true},
               {kModeKeyCrop, ".mp4", true},
               {kModeKeyVarious, ".mp4", true},
               {kModeKeyVoice, ".mp3", false},
               {kModeKeyDshow, ".mp4", true},
               {kModeKeyCamera, ".mp4", true},
               {kModeKeyWindow, ".mp4", true}};
  ColourCameras cameras(ThreeCameras(), kCameraRed);
  HandOffTarget handOff;
  MessageProbe preview;
  views_.devicePreview = preview.hwnd();
  // The window mode records another program's window, chosen in the picker.
  HelperWindow window({"VelmarisControlled", "controlled", 0x808080, 100, 100, 320, 240});
  ASSERT_NE(window.window(), 0u);
  for (const CaptureWindowInfo& info : EnumCaptureWindows())
    if (info.handle == reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window.window()))) views_.pickedWindow = info;
  NewRecord();
  // The device modes record once their cameras are back.
  ASSERT_TRUE(PumpUntil([&] {
    return GetTaskDShowSource(record_->modes.GetRecTask(kModeKeyDshow)) &&
           GetTaskDShowSource(record_->modes.GetRecTask(kModeKeyCamera));
  }));
  // The custom area's region, as its dialog would answer.
  GetCropMonitorTable() = {{0, RECT{0, 0, 1920, 1080}}, {1, RECT{1920, 0, 3840, 1080}}};
  views_.cropChoice = CropChoice{101, RECT{100, 50, 900, 650}, 1};
  ASSERT_EQ(record_->modes.FindBuilder(kModeKeyCrop)->ShowOptions(0), 101);
  for (const Case& k : cases) {
    SCOPED_TRACE(WideToUtf8Str(k.key));
    ASSERT_EQ(record_->SwitchMode(k.key), 1);
    if (k.key == std::wstring(kModeKeyWindow)) {
      ASSERT_EQ(record_->modes.GetCurrentBuilder()->ShowOptions(0), 101);
    }
    const std::string file = RecordCurrent(2000ms);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::filesystem::path(file).extension(), k.extension);
    const MediaCheck media = CheckMedia(file);
    ASSERT_TRUE(media.opened);
    EXPECT_EQ(media.decodeErrors, 0);
    EXPECT_TRUE(lastSpan_.Holds(media.duration));
    // Sound only may turn both sound sources on; each recording has sound as the settings say.
    EXPECT_EQ(media.hasAudio, setting_->microphoneOn || setting_->systemSoundOn);
    EXPECT_EQ(!media.videoCodec.empty(), k.video);
    if (k.video) {
      EXPECT_EQ(media.width, 480);
      EXPECT_EQ(media.height, 360);
    }
  }
  EXPECT_EQ(OutputFiles().size(), std::size(cases));
  // Each device mode showed its preview through the views while it recorded.
  EXPECT_EQ(views_.Count("ShowDevicePreview(1)"), 2);
  EXPECT_EQ(views_.Count("ShowDevicePreview(0)"), 2);
  EXPECT_EQ(record_->modes.FindBuilder(kModeKeyCrop)->GetCanvasSize(), std::make_pair(800, 600));
  EXPECT_EQ(record_->modes.FindBuilder(kModeKeyVarious)->GetCanvasSize(), std::make_pair(3840, 1080));
}

// Sound only turns both sources on over 不录声音; the modes after it give the person's choice
// back, and a choice made in sound only holds.
TEST_F(RecordControl, LeavingSoundOnlyGivesBackThePersonsSoundChoice) {
  struct Case {
    const char* name;
    std::pair<int, int> choiceInVoice;  // none: kept as sound only set it
    std::pair<int, int> afterwards;
  } cases[] = {{"不录声音 back", {-1, -1}, {0, 0}}, {"microphone chosen in 录音", {1, 0}, {1, 0}}};
  NewRecord();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(record_->SwitchMode(kModeKeyFullscreen), 1);
    record_->SetAudioEnabled(0, 0);
    ASSERT_EQ(record_->SwitchMode(kModeKeyVoice), 1);
    EXPECT_EQ(std::make_pair(setting_->microphoneOn, setting_->systemSoundOn), std::make_pair(1, 1));
    if (k.choiceInVoice.first >= 0) record_->SetAudioEnabled(k.choiceInVoice.first, k.choiceInVoice.second);
    views_.Clear();
    ASSERT_EQ(record_->SwitchMode(kModeKeyFullscreen), 1);
    EXPECT_EQ(std::make_pair(setting_->microphoneOn, setting_->systemSoundOn), k.afterwards);
    EXPECT_EQ(views_.Count("UpdateFromMode"), k.choiceInVoice.first >= 0 ? 0 : 1);
    // The next recording in full screen has a sound stream only when the person asked for one.
    const std::string file = RecordCurrent(1000ms);
    ASSERT_FALSE(file.empty());
    const MediaCheck media = CheckMedia(file);
    ASSERT_TRUE(media.opened);
    EXPECT_FALSE(media.videoCodec.empty());
    EXPECT_EQ(media.hasAudio, k.afterwards != std::make_pair(0, 0));
  }
}

TEST_F(RecordControl, EachStartGetsAFreshOutputAndABusyOneIsNeverCutOff) {
  NewRecord();
  ASSERT_EQ(record_->SwitchMode(kModeKeyVoice), 1);
  ASSERT_EQ(record_->StartStop(true, false), 1);
  IRecOutput* first = record_->curOutput;
  const std::string firstName = first->GetName();
  ASSERT_TRUE(Eventually([&] { return first->HasState(IRecOutput::kStateActive); }));
  std::this_thread::sleep_for(1000ms);
  EXPECT_EQ(record_->StartStop(true, false), 0);  // recording
  EXPECT_EQ(record_->curOutput, first);
  EXPECT_TRUE(first->HasState(IRecOutput::kStateActive));
  EXPECT_EQ(record_->StartStop(false, false), 101);
  if (first->HasState(IRecOutput::kStateStopping)) {
    EXPECT_EQ(record_->StartStop(true, false), 0);  // still finishing its file
    EXPECT_EQ(record_->curOutput, first);
  }
  ASSERT_TRUE(WaitUntilFinished());
  ASSERT_EQ(OutputFiles().size(), 1u);
  const MediaCheck firstFile = CheckMedia(OutputFiles()[0].string());
  EXPECT_TRUE(firstFile.opened);
  // Over a second was recorded; libobs's growing sound buffer may hold back its first part on a
  // busy machine, but a file cut off at the second start would be far shorter.
  EXPECT_GT(firstFile.duration, 0.5);

  const std::string second = RecordCurrent(1000ms);
  EXPECT_NE(record_->curOutput->GetName(), firstName);
  EXPECT_EQ(OutputFiles().size(), 2u);
  EXPECT_TRUE(CheckMedia(second).opened);
}

TEST_F(RecordControl, StartAfterAFailedStartRecords) {
  NewRecord();
  ASSERT_EQ(record_->SwitchMode(kModeKeyVoice), 1);
  IRecOutFactory* factory = CObsEngine::GetInstance()->outputFactory;
  factory->Unregister(0);
  bool failedOnce = false;
  factory->Register(0, [&]() -> IRecOutput* {
    if (failedOnce) return new CObsffmpegRecOutput();
    failedOnce = true;
    return new FailingOutput();
  });
  record_->StartStop(true, false);
  EXPECT_FALSE(record_->curOutput->HasState(IRecOutput::kStateStarting));
  const std::string file = RecordCurrent(1000ms);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(CheckMedia(file).opened);
}

TEST_F(RecordControl, SoundReachesTheRecordingAndFollowsMuteAndVolume) {
  if (!HasSoundServer()) GTEST_SKIP() << "needs the test sound server";
  TonePlayer tone;
  NewRecord();
  views_.Clear();
  // Sound only with both sources off turns both on and shows it on the record bar.
  ASSERT_EQ(record_->SwitchMode(kModeKeyVoice), 1);
  EXPECT_EQ(setting_->microphoneOn, 1);
  EXPECT_EQ(setting_->systemSoundOn, 1);
  EXPECT_EQ(views_.Count("UpdateFromMode"), 1);
  RecordTheTestSink();
  // The change comes halfway through 4 s. The sound source may join late on a busy machine, so
  // the loud part is looked for anywhere in the first half, and the changed part is the file's end.
  const auto recordWithChangeHalfway = [&](const std::function<void()>& change) {
    const std::string file = RecordCurrent(4000ms, [&] {
      std::this_thread::sleep_for(2000ms);
      change();
    });
    return CheckMedia(file).firstChannel;
  };
  const std::vector<float> loudSound = recordWithChangeHalfway([&] { record_->SetAudioMuted(0, 1); });
  const double loudSeconds = static_cast<double>(loudSound.size()) / kRate;
  const std::vector<float> before = LoudestSlice(loudSound, 0.0, loudSeconds - 2.2);
  EXPECT_GT(Strength(before, kToneHz, kRate), 10 * Strength(before, 880, kRate));
  EXPECT_GT(Rms(before), 0.1);
  EXPECT_LT(Rms(Slice(loudSound, loudSeconds - 0.8, loudSeconds - 0.1)), 0.01);

  // Half the volume halves the level, compared within one recording.
  record_->SetAudioMuted(0, 0);
  const std::vector<float> halvedSound = recordWithChangeHalfway([&] { record_->SetAudioVolumes(1.0f, 0.5f); });
  const double halvedSeconds = static_cast<double>(halvedSound.size()) / kRate;
  const double full = Rms(LoudestSlice(halvedSound, 0.0, halvedSeconds - 2.2));
  const double half = Rms(Slice(halvedSound, halvedSeconds - 0.8, halvedSeconds - 0.1));
  ASSERT_GT(full, 0.1);
  EXPECT_NEAR(half / full, 0.5, 0.05);

  // An unknown device name leaves the source on its device.
  IRecTask* task = record_->modes.GetCurrentRecTask();
  auto* system = dynamic_cast<IRecSrcADev*>(task->AddSourceOfType(RecSrcADevOut));
  ASSERT_NE(system, nullptr);
  ApplyAudioDeviceSetting(system, *setting_);
  EXPECT_EQ(system->GetDeviceId(), std::getenv("VELMARIS_TEST_SINK"));
  setting_->systemSoundDevice = L"没有这个设备";
  ApplyAudioDeviceSetting(system, *setting_);
  EXPECT_EQ(system->GetDeviceId(), std::getenv("VELMARIS_TEST_SINK"));
  setting_->systemSoundDevice = L"系统默认";
  ApplyAudioDeviceSetting(system, *setting_);
  EXPECT_EQ(Utf8ToWideStr(system->GetDeviceId()), GetAudioDeviceList(true).at(L"Default"));
}

// libobs mixes sound a buffering interval after it was captured, which grows to a second on a busy
// machine: the sound up to the stop still reaches the file, not silence in its place.
TEST_F(RecordControl, TheSoundUpToTheStopReachesTheFileWhileLibobsHoldsItBack) {
  if (!HasSoundServer()) GTEST_SKIP() << "needs the test sound server";
  obs_audio_info current{};
  ASSERT_TRUE(obs_get_audio_info(&current));
  obs_audio_info2 heldBack{};
  heldBack.samples_per_sec = current.samples_per_sec;
  heldBack.speakers = current.speakers;
  heldBack.max_buffering_ms = 1000;
  heldBack.fixed_buffering = true;
  ASSERT_TRUE(obs_reset_audio2(&heldBack));
  TonePlayer tone;
  NewRecord();
  ASSERT_EQ(record_->SwitchMode(kModeKeyVoice), 1);
  RecordTheTestSink();
  const std::vector<float> sound = CheckMedia(RecordCurrent(3000ms)).firstChannel;
  const double seconds = static_cast<double>(sound.size()) / kRate;
  ASSERT_GT(seconds, 2.0);
  const std::vector<float> end = Slice(sound, seconds - 0.8, seconds - 0.1);
  EXPECT_GT(Rms(end), 0.1);
  EXPECT_GT(Strength(end, kToneHz, kRate), 10 * Strength(end, 880, kRate));
}

// A new capture stream hears nothing until the sink posts its next block, which with a player
// that keeps a long buffer comes seconds later: without a countdown to cover that wait, the file
// still opens on the sound, every time.
TEST_F(RecordControl, WithoutACountdownTheFileOpensOnTheSoundOfAPlayerWithALongBuffer) {
  if (!HasSoundServer()) GTEST_SKIP() << "needs the test sound server";
  TonePlayer tone(4000ms);
  std::this_thread::sleep_for(500ms);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    NewRecord();
    ASSERT_EQ(record_->SwitchMode(kModeKeyVoice), 1);
    RecordTheTestSink();
    const std::vector<float> sound = CheckMedia(RecordCurrent(3000ms)).firstChannel;
    const auto heard = std::find_if(sound.begin(), sound.end(), [](float x) { return std::abs(x) > kToneAmplitude / 2; });
    ASSERT_NE(heard, sound.end()) << "no tone at all";
    EXPECT_LT(static_cast<double>(heard - sound.begin()) / kRate, 0.05) << "the file opens on silence";
  }
}

// Within the frame's colour conversions.
bool NearColour(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 40) return false;
  return true;
}

// With a player that keeps a long buffer and no countdown, the recording begins at the key with
// the sound: the screen changes a second after the key (and half a second after the start call
// returned, which on a loaded machine takes longer), and the file opens on the screen from before
// the change with the tone in its first moment.
TEST_F(RecordControl, WithoutACountdownTheFileBeginsAtTheKeyWithTheSoundOfAPlayerWithALongBuffer) {
  if (!HasSoundServer()) GTEST_SKIP() << "needs the test sound server";
  constexpr std::uint32_t kBefore = 0x2060C0, kAfter = 0xE0A020;
  HelperWindow before({"VelmarisBefore", "before", kBefore, 0, 0, 1920, 1080});
  HelperWindow after({"VelmarisAfter", "after", kAfter, 1920, 0, 1920, 1080});
  ASSERT_NE(before.window(), 0u);
  ASSERT_NE(after.window(), 0u);
  TonePlayer tone(4000ms);
  // As a player with a long buffer starts, the sound server posts one long block whatever listens;
  // the key comes while it plays on, as when a person records what already plays.
  std::this_thread::sleep_for(2s);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(after.Command("move 1920 0"));
    NewRecord();
    ASSERT_EQ(record_->SwitchMode(kModeKeyFullscreen), 1);
    RecordTheTestSink();
    // The start key is pressed as the recording is asked for, right after this.
    std::promise<std::chrono::steady_clock::time_point> startReturned;
    std::thread change([&, key = std::chrono::steady_clock::now(), returned = startReturned.get_future()]() mutable {
      std::this_thread::sleep_until(std::max(key + 1s, returned.get() + 500ms));
      after.Command("move 0 0");
    });
    const std::string file =
        RecordCurrent(1500ms, {}, [&] { startReturned.set_value(std::chrono::steady_clock::now()); });
    change.join();
    ASSERT_FALSE(file.empty());
    const auto frames = FrameColours(file, {{240, 180}});
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(NearColour(frames.front()[0], kBefore))
        << "the first frame shows the screen of a second after the key: " << std::hex << frames.front()[0];
    const MediaCheck media = CheckMedia(file);
    const auto heard = std::find_if(media.firstChannel.begin(), media.firstChannel.end(),
                                    [](float x) { return std::abs(x) > kToneAmplitude / 2; });
    ASSERT_NE(heard, media.firstChannel.end()) << "no tone at all";
    const double heardAt = media.audioStart - media.videoStart + static_cast<double>(heard - media.firstChannel.begin()) / kRate;
    EXPECT_LT(heardAt, 0.05) << "the file opens without the sound";
  }
}

TEST_F(RecordControl, TheClickSoundJoinsARecordingAtTheVolumeOfTheSettings) {
  setting_->clickSoundOn = 1;
  setting_->clickSoundVolume = 0.3f;
  NewRecord();
  std::vector<float> volumes;
  ASSERT_FALSE(RecordCurrent(500ms, [&] {
                 for (IRecSrc* source : record_->modes.GetCurrentRecTask()->GetSourcesByType(RecSrcClickSound))
                   volumes.push_back(dynamic_cast<IRecSrcClickSound&>(*source).GetVolume());
               }).empty());
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_FLOAT_EQ(volumes[0], 0.3f);
}

TEST_F(RecordControl, SettingsWalkEveryScene) {
  NewRecord();
  // A monitor source in every scene with a builder.
  for (IRecTask* task : record_->modes.CollectRecTasks())
    if (task->GetSourcesByType(RecSrcMonitor).empty()) task->AddSourceOfType(RecSrcMonitor);
  struct Case {
    const char* name;
    std::function<void(CMgrMode&)> apply;
    std::function<bool(IRecSrcMonitor*)> holds;
  } cases[] = {
      {"cursor", [](CMgrMode& m) { m.SetCaptureCursor(false); }, [](IRecSrcMonitor* s) { return !s->GetCaptureCursor(); }},
      {"cursor back", [](CMgrMode& m) { m.SetCaptureCursor(true); }, [](IRecSrcMonitor* s) { return s->GetCaptureCursor(); }},
      {"left colour", [](CMgrMode& m) { m.SetClickColors(0, 0x11223344); },
       [](IRecSrcMonitor* s) { return s->GetClickColor(0) == 0x11223344; }},
      {"right colour", [](CMgrMode& m) { m.SetClickColors(1, 0x55667788); },
       [](IRecSrcMonitor* s) { return s->GetClickColor(1) == 0x55667788 && s->GetClickColor(0) == 0x11223344; }},
      {"index 2 changes nothing", [](CMgrMode& m) { m.SetClickColors(2, 0x01020304); },
       [](IRecSrcMonitor* s) { return s->GetClickColor(0) == 0x11223344 && s->GetClickColor(1) == 0x55667788; }},
      {"left animation", [](CMgrMode& m) { m.SetClickAnimation(0, true); },
       [](IRecSrcMonitor* s) { return s->GetClickAnimation(0) && !s->GetClickAnimation(1); }},
      {"right animation", [](CMgrMode& m) { m.SetClickAnimation(1, true); },
       [](IRecSrcMonitor* s) { return s->GetClickAnimation(1); }},
  };
  record_->modes.SetClickAnimation(0, false);
  record_->modes.SetClickAnimation(1, false);
  for (const Case& k : cases) {
    k.apply(record_->modes);
    for (IRecTask* task : record_->modes.CollectRecTasks())
      for (IRecSrc* s : task->GetSourcesByType(RecSrcMonitor))
        EXPECT_TRUE(k.holds(dynamic_cast<IRecSrcMonitor*>(s))) << k.name << " " << task->GetName();
  }
  // Compatible capture switches the capture kind of every monitor source; it must not lose them.
  record_->modes.SetMonitorCompatible(true);
  for (IRecTask* task : record_->modes.CollectRecTasks()) EXPECT_FALSE(task->GetSourcesByType(RecSrcMonitor).empty());

  // The set itself.
  CMgrMode& modes = record_->modes;
  const ModeBuilderPtr first = modes.FindBuilder(kModeKeyFullscreen);
  EXPECT_EQ(modes.AddMode(kModeKeyFullscreen, 6), first);
  modes.SetCurrent(kModeKeyVoice);
  EXPECT_FALSE(modes.SetCurrent(L"没有这个模式"));
  EXPECT_EQ(modes.GetCurrentKey(), kModeKeyVoice);
  EXPECT_EQ(modes.GetPreviousKey(), kModeKeyFullscreen);
  int visited = 0;
  modes.ForEach([&](std::wstring, ModeBuilderPtr) { return ++visited, false; });
  EXPECT_EQ(visited, 1);
  // A key without a builder changes nothing.
  EXPECT_EQ(record_->SwitchMode(kModeKeyScheduled), 0);
  EXPECT_EQ(modes.GetCurrentKey(), kModeKeyVoice);
  // Monitor of the present index: nothing to do.
  modes.SetCurrent(kModeKeyFullscreen);
  EXPECT_EQ(record_->SetMonitor(modes.GetCurrentMonitorSource()->GetMonitor()), 0);
}

TEST_F(RecordControl, CanvasWithoutABuilderFallsBackOrPassesTheSizeOn) {
  CBllRecord record(setting_.get());  // no modes
  EXPECT_EQ(record.SetCanvasSize(kModeKeyFullscreen, 0, 0), 1);
  EXPECT_EQ(CObsEngine::GetInstance()->GetVideoParam()->width, 1000);
  EXPECT_EQ(CObsEngine::GetInstance()->GetVideoParam()->height, 600);
  EXPECT_EQ(record.SetCanvasSize(kModeKeyFullscreen, 0, 500), 0);  // refused by the video
  EXPECT_EQ(CObsEngine::GetInstance()->GetVideoParam()->width, 1000);
  EXPECT_EQ(record.StartStop(true, false), 0);
  EXPECT_EQ(record.Pause(true), 0);
}

}  // namespace
