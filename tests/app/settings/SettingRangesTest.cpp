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
      {"the edges of the frame rates are taken", "[param]\nvideo_fps=1\n", {},
       [](const CFileSetting& s) { EXPECT_EQ(s.videoFps, 1); }},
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

}  // namespace
