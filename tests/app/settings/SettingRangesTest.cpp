// Numbers of "setting.ini" outside what the program can run with fall back to their defaults,
// each reported once in the data log.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/helpers/text_conversions.h"
#include "app/paths/app_data_files.h"
#include "app/settings/CFileSetting.h"
#include "tests/app/settings/setting_file_fixture.h"

namespace {

class SettingRanges : public SettingFileTest {
 protected:
  std::vector<std::string> DataLogLines() const {
    std::ifstream in(WideToOem(GetDataLogPath()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(SettingRanges, ValuesOutsideTheirRangeTakeTheDefaultWithOneLogLineEach) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> refusedKeys;  // in file order
    std::function<void(const CFileSetting&)> check;
  };
  const Case cases[] = {
      {"frame rate 0", "[param]\nvideo_fps=0\n", {"video_fps=0"},
       [](const CFileSetting& s) { EXPECT_EQ(s.videoFps, 25); }},
      {"frame rate -1", "[param]\nvideo_fps=-1\n", {"video_fps=-1"},
       [](const CFileSetting& s) { EXPECT_EQ(s.videoFps, 25); }},
      {"frame rate 100000", "[param]\nvideo_fps=100000\n", {"video_fps=100000"},
       [](const CFileSetting& s) { EXPECT_EQ(s.videoFps, 25); }},
      {"limits and sizes not above 0",
       "[param]\nsubsection_duration=0\nsubsection_size=-5\nauto_stop_time=-1\nauto_stop_size=0\n",
       {"subsection_duration=0", "subsection_size=-5", "auto_stop_time=-1", "auto_stop_size=0"},
       [](const CFileSetting& s) {
         EXPECT_EQ(s.segmentDuration, 60000);
         EXPECT_EQ(s.segmentSize, 104857600);
         EXPECT_EQ(s.autoStopTime, 60000);
         EXPECT_EQ(s.autoStopSize, 104857600);
       }},
      // The automatic stop holds what the recording options can set, one second to twelve hours:
      // a time beyond it once overflowed the sound's limit in the writer.
      {"an automatic stop of twelve hours", "[param]\nauto_stop_time=43200000\n", {},
       [](const CFileSetting& s) { EXPECT_EQ(s.autoStopTime, 43200000); }},
      {"an automatic stop of one second", "[param]\nauto_stop_time=1000\n", {},
       [](const CFileSetting& s) { EXPECT_EQ(s.autoStopTime, 1000); }},
      {"an automatic stop a millisecond past twelve hours", "[param]\nauto_stop_time=43200001\n",
       {"auto_stop_time=43200001"},
       [](const CFileSetting& s) { EXPECT_EQ(s.autoStopTime, 60000); }},
      {"an automatic stop thousands of years away", "[param]\nauto_stop_time=384307168202283\n",
       {"auto_stop_time=384307168202283"}, [](const CFileSetting& s) { EXPECT_EQ(s.autoStopTime, 60000); }},
      {"an automatic stop under a second", "[param]\nauto_stop_time=999\n", {"auto_stop_time=999"},
       [](const CFileSetting& s) { EXPECT_EQ(s.autoStopTime, 60000); }},
      {"choices beyond their lists",
       "[main]\nui_mode=9\n[param]\nsubsection_open_type=3\nsubsection_type=0\nauto_stop_enable_type=-2\n"
       "auto_stop_type=7\nauto_stop_ended_action=3\nvideo_resolution=42\n",
       {"ui_mode=9", "subsection_open_type=3", "subsection_type=0", "auto_stop_enable_type=-2",
        "auto_stop_type=7", "auto_stop_ended_action=3", "video_resolution=42"},
       [](const CFileSetting& s) {
         EXPECT_EQ(s.mode, 0);
         EXPECT_EQ(s.segmentsScope, 1);
         EXPECT_EQ(s.segmentKind, 1);
         EXPECT_EQ(s.autoStopScope, 1);
         EXPECT_EQ(s.autoStopKind, 1);
         EXPECT_EQ(s.endAction, 0);
         EXPECT_EQ(s.videoResolution, -1);
       }},
      {"sound values", "[param]\naudio_samplerate=0\nclick_sound_volume=-0.5\naudio_quality=-128\n",
       {"click_sound_volume=-0.5", "audio_quality=-128", "audio_samplerate=0"},
       [](const CFileSetting& s) {
         EXPECT_EQ(s.audioSampleRate, 44100);
         EXPECT_EQ(s.clickSoundVolume, 1.0f);
         EXPECT_EQ(s.audioQuality, 320.0);
       }},
      {"indexes and counts below 0", "[window]\nwindow_tip_size_change_time=-3\n[compat]\ncompat_gpuIndex=-1\n",
       {"window_tip_size_change_time=-3", "compat_gpuIndex=-1"},
       [](const CFileSetting& s) {
         EXPECT_EQ(s.windowChangeTipCount, 2);
         EXPECT_GE(s.gpuIndex, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(WideToOem(GetDataLogPath()));
    WriteBytes(c.file);
    const CFileSetting settings;
    c.check(settings);
    const std::vector<std::string> lines = DataLogLines();
    ASSERT_EQ(lines.size(), c.refusedKeys.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(c.refusedKeys[i]), std::string::npos) << lines[i];
  }
}

// Each number the recording options set, below, at and above the edges of what they offer; the
// automatic stop in use with a limit above its range is turned off rather than stopping early.
TEST_F(SettingRanges, NumbersAreHeldToWhatTheOptionsOffer) {
  using Value = std::function<std::int64_t(const CFileSetting&)>;
  const auto field = [](std::int64_t CFileSetting::*member) -> Value {
    return [member](const CFileSetting& s) { return s.*member; };
  };
  const Value frameRate = [](const CFileSetting& s) { return s.videoFps; };
  struct Case {
    std::string file;
    Value value;
    std::int64_t expected;
    bool logged;
    int autoStopOn = 0;
  };
  const std::string timeStopOn = "[param]\nauto_stop_enable=1\nauto_stop_type=1\n";
  const std::string sizeStopOn = "[param]\nauto_stop_enable=1\nauto_stop_type=2\n";
  const Case cases[] = {
      {"[param]\nsubsection_duration=40\n", field(&CFileSetting::segmentDuration), 60000, true},
      {"[param]\nsubsection_duration=59999\n", field(&CFileSetting::segmentDuration), 60000, true},
      {"[param]\nsubsection_duration=60000\n", field(&CFileSetting::segmentDuration), 60000, false},
      {"[param]\nsubsection_duration=43200000\n", field(&CFileSetting::segmentDuration), 43200000, false},
      {"[param]\nsubsection_duration=43200001\n", field(&CFileSetting::segmentDuration), 60000, true},
      {"[param]\nsubsection_size=1048575\n", field(&CFileSetting::segmentSize), 104857600, true},
      {"[param]\nsubsection_size=1048576\n", field(&CFileSetting::segmentSize), 1048576, false},
      {"[param]\nsubsection_size=3758096384\n", field(&CFileSetting::segmentSize), 3758096384, false},
      {"[param]\nsubsection_size=3758096385\n", field(&CFileSetting::segmentSize), 104857600, true},
      {"[param]\nauto_stop_size=1048575\n", field(&CFileSetting::autoStopSize), 104857600, true},
      {"[param]\nauto_stop_size=1048576\n", field(&CFileSetting::autoStopSize), 1048576, false},
      {"[param]\nauto_stop_size=3758096384\n", field(&CFileSetting::autoStopSize), 3758096384, false},
      {"[param]\nauto_stop_size=3758096385\n", field(&CFileSetting::autoStopSize), 104857600, true},
      {timeStopOn + "auto_stop_time=999\n", field(&CFileSetting::autoStopTime), 60000, true, 1},
      {timeStopOn + "auto_stop_time=1000\n", field(&CFileSetting::autoStopTime), 1000, false, 1},
      {timeStopOn + "auto_stop_time=43200000\n", field(&CFileSetting::autoStopTime), 43200000, false, 1},
      {timeStopOn + "auto_stop_time=43200001\n", field(&CFileSetting::autoStopTime), 60000, true, 0},
      {timeStopOn + "auto_stop_time=4294968296\n", field(&CFileSetting::autoStopTime), 60000, true, 0},
      {timeStopOn + "auto_stop_size=3758096385\n", field(&CFileSetting::autoStopSize), 104857600, true, 1},
      {sizeStopOn + "auto_stop_size=1048575\n", field(&CFileSetting::autoStopSize), 104857600, true, 1},
      {sizeStopOn + "auto_stop_size=3758096384\n", field(&CFileSetting::autoStopSize), 3758096384, false, 1},
      {sizeStopOn + "auto_stop_size=3758096385\n", field(&CFileSetting::autoStopSize), 104857600, true, 0},
      {sizeStopOn + "auto_stop_time=43200001\n", field(&CFileSetting::autoStopTime), 60000, true, 1},
      {"[param]\nvideo_fps=4\n", frameRate, 25, true},
      {"[param]\nvideo_fps=5\n", frameRate, 5, false},
      {"[param]\nvideo_fps=120\n", frameRate, 120, false},
      {"[param]\nvideo_fps=121\n", frameRate, 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove(WideToOem(GetDataLogPath()));
    WriteBytes(c.file);
    const CFileSetting settings;
    EXPECT_EQ(c.value(settings), c.expected);
    EXPECT_EQ(settings.autoStopOn, c.autoStopOn);
    EXPECT_EQ(DataLogLines().size(), c.logged ? 1u : 0u);
  }
}

}  // namespace
