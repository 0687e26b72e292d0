#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings/CFileSetting.h"
#include "tests/app/settings/setting_file_fixture.h"

namespace {

using SettingFile = SettingFileTest;

// The lines of the file as "key=value" and "[section]", in file order.
std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

size_t IndexOf(const std::vector<std::wstring>& lines, const std::wstring& line) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  ADD_FAILURE() << "missing line";
  return lines.size();
}

}  // namespace

TEST_F(SettingFile, EveryKeyKindSurvivesASaveAndTheNextStart) {
  const std::wstring longFolder = L"/media/录像/" + std::wstring(400, L'd');
  {
    CFileSetting s;
    s.mode = 6;
    s.outDir = longFolder;
    s.imageFormat = {};
    s.imageFormat.name = L"JPG";
    s.videoFormat.name = L"MKV";
    s.audioFormat.name = L"FLAC";
    s.videoQuality.key = L"Low";
    s.audioQuality = 5.5;
    s.videoResolution = 3;
    s.audioSampleRate = 48000;
    s.microphoneOn = 0;
    s.systemSoundOn = 1;
    s.microphoneDevice = L"alsa_input.usb-麦克风";
    s.systemSoundDevice = L"alsa_output.pci.monitor";
    s.clickSoundOn = 1;
    s.clickSoundVolume = 0.25f;
    s.videoFps = 60;
    s.clickEffectOn = 0;
    s.leftClickColor = 0x11223344;
    s.rightClickColor = static_cast<int>(0xFF000000u);
    s.watermarkOn = 1;
    s.segmentDuration = 43200000;
    s.segmentsOn = 1;
    s.segmentKind = 2;
    s.segmentSize = CFileSetting::kMaxSizeBytes;  // beyond a signed 32-bit number
    s.segmentsScope = 2;
    s.cursorOn = 0;
    s.autoStopOn = 1;
    s.autoStopScope = 2;
    s.autoStopKind = 2;
    s.autoStopTime = 7200000;
    s.autoStopSize = 3LL << 30;
    s.endAction = 2;
    HotkeyItem* start = s.GetHotkey(1);
    start->modifiers = kHotkeyModAlt | kHotkeyModShift;
    start->virtualKey = 'S';
    start->description = L"alt + shift + S";
    start->status = kHotkeyRegistered;
    s.closeTip = 0;
    s.closeAction = 1;
    s.showToolBar = 0;
    s.showFloatingBar = 0;
    s.countdownOn = 0;
    s.autoStart = 1;
    s.windowChangeTipCount = 0;
    s.windowChangeTipOn = 0;
    s.lastCamera = L"USB 摄像头";
    s.gpuIndex = 1;
    s.hardwareEncoding = 1;
    s.monitorCompatible = 1;
    s.microphoneVolume = 0.5f;  // never stored
    s.microphoneMuted = 1;
    s.Save();
  }
  CFileSetting s;
  EXPECT_EQ(s.mode, 6);
  EXPECT_EQ(s.outDir, longFolder);
  EXPECT_EQ(s.imageFormat.name, L"JPG");
  EXPECT_EQ(s.videoFormat.name, L"MKV");
  EXPECT_FALSE(s.videoFormat.resolutions.empty());  // the whole preset, not only its name
  EXPECT_EQ(s.audioFormat.name, L"FLAC");
  EXPECT_EQ(s.videoQuality.key, L"Low");
  EXPECT_EQ(s.videoQuality.level, 1);
  EXPECT_EQ(s.audioQuality, 5.5);
  EXPECT_EQ(s.videoResolution, 3);
  EXPECT_EQ(s.audioSampleRate, 48000);
  EXPECT_EQ(s.microphoneOn, 0);
  EXPECT_EQ(s.systemSoundOn, 1);
  EXPECT_EQ(s.microphoneDevice, L"alsa_input.usb-麦克风");
  EXPECT_EQ(s.systemSoundDevice, L"alsa_output.pci.monitor");
  EXPECT_EQ(s.clickSoundOn, 1);
  EXPECT_EQ(s.clickSoundVolume, 0.25f);
  EXPECT_EQ(s.videoFps, 60);
  EXPECT_EQ(s.clickEffectOn, 0);
  EXPECT_EQ(s.leftClickColor, 0x11223344);
  EXPECT_EQ(static_cast<unsigned>(s.rightClickColor), 0xFF000000u);
  EXPECT_EQ(s.watermarkOn, 1);
  EXPECT_EQ(s.segmentDuration, 43200000);
  EXPECT_EQ(s.segmentsOn, 1);
  EXPECT_EQ(s.segmentKind, 2);
  EXPECT_EQ(s.segmentSize, CFileSetting::kMaxSizeBytes);
  EXPECT_EQ(s.segmentsScope, 2);
  EXPECT_EQ(s.cursorOn, 0);
  EXPECT_EQ(s.autoStopOn, 1);
  EXPECT_EQ(s.autoStopScope, 2);
  EXPECT_EQ(s.autoStopKind, 2);
  EXPECT_EQ(s.autoStopTime, 7200000);
  EXPECT_EQ(s.autoStopSize, 3LL << 30);
  EXPECT_EQ(s.endAction, 2);
  const HotkeyItem* start = s.GetHotkey(1);
  EXPECT_EQ(start->modifiers, kHotkeyModAlt | kHotkeyModShift);
  EXPECT_EQ(start->virtualKey, 'S');
  EXPECT_EQ(start->description, L"alt + shift + S");
  EXPECT_EQ(start->status, kHotkeyNotRegistered);
  EXPECT_EQ(s.GetHotkey(2)->description, L"ctrl + P");
  EXPECT_EQ(s.closeTip, 0);
  EXPECT_EQ(s.closeAction, 1);
  EXPECT_EQ(s.showToolBar, 0);
  EXPECT_EQ(s.showFloatingBar, 0);
  EXPECT_EQ(s.countdownOn, 0);
  EXPECT_EQ(s.autoStart, 1);
  EXPECT_EQ(s.windowChangeTipCount, 0);
  EXPECT_EQ(s.windowChangeTipOn, 0);
  EXPECT_EQ(s.lastCamera, L"USB 摄像头");
  EXPECT_EQ(s.gpuIndex, 1);
  EXPECT_EQ(s.hardwareEncoding, 1);
  EXPECT_EQ(s.monitorCompatible, 1);
  EXPECT_EQ(s.microphoneVolume, 1.0f);
  EXPECT_EQ(s.microphoneMuted, 0);
}

TEST_F(SettingFile, SavedFileIsUnicodeWithSectionsInOrderAndNumbersAsStored) {
  CFileSetting settings;
  settings.Save();
  const std::vector<std::wstring> lines = Lines(ReadUtf16Text());
  const size_t main = IndexOf(lines, L"[main]");
  const size_t param = IndexOf(lines, L"[param]");
  const size_t hotkey = IndexOf(lines, L"[hotkey]");
  const size_t window = IndexOf(lines, L"[window]");
  const size_t compat = IndexOf(lines, L"[compat]");
  EXPECT_LT(main, param);
  EXPECT_LT(param, hotkey);
  EXPECT_LT(hotkey, window);
  EXPECT_LT(window, compat);
  const std::pair<const wchar_t*, size_t> inSection[] = {
      {L"ui_audio=3", main},
      {L"video_effect_lcolor=-1627324417", param},
      {L"video_effect_rcolor=-1610612992", param},
      {L"click_sound_volume=1.000000", param},
      {L"audio_quality=320.000000", param},
      {L"image_format=PNG", param},
      {L"video_quality=High", param},
      {L"subsection_size=104857600", param},
      {L"audio_dev_microphone=系统默认", param},
      {L"1_key=5373954", hotkey},
      {L"1_describe=ctrl + R", hotkey},
      {L"6_key=7340034", hotkey},
      {L"window_camera_sel_last=", window},
      {L"compat_enableHardcore=0", compat},
  };
  for (const auto& [line, sectionStart] : inSection) {
    const size_t at = IndexOf(lines, line);
    EXPECT_GT(at, sectionStart) << line;
  }
  EXPECT_LT(IndexOf(lines, L"1_key=5373954"), IndexOf(lines, L"2_key=5242882"));
}

TEST_F(SettingFile, StoredValuesLoadWithTheFileRules) {
  struct Case {
    const char* name;
    const char* file;  // UTF-8, as a hand-edited file would be
    std::function<void(const CFileSetting&)> check;
  };
  const Case cases[] = {
      {"ui_audio 2: microphone only", "[main]\nui_audio=2\n",
       [](const CFileSetting& s) {
         EXPECT_EQ(s.microphoneOn, 1);
         EXPECT_EQ(s.systemSoundOn, 0);
       }},
      {"ui_audio 0: neither", "[main]\nui_audio=0\n",
       [](const CFileSetting& s) { EXPECT_EQ(s.microphoneOn + s.systemSoundOn, 0); }},
      {"ui_audio 6: flags stay 0/1", "[main]\nui_audio=6\n",
       [](const CFileSetting& s) {
         EXPECT_EQ(s.microphoneOn, 1);
         EXPECT_EQ(s.systemSoundOn, 0);
       }},
      {"a segment duration beyond 12 h keeps the default", "[param]\nsubsection_duration=50000000\n",
       [](const CFileSetting& s) { EXPECT_EQ(s.segmentDuration, 60000); }},
      {"a bool is true only above 0", "[window]\nwindow_close_tip=-1\nwindow_showTool=7\n",
       [](const CFileSetting& s) {
         EXPECT_EQ(s.closeTip, 0);
         EXPECT_EQ(s.showToolBar, 1);
       }},
      {"text that is no number reads as 0 (a frame rate of 0 is refused), an empty value keeps the default, "
       "a number with a unit reads as its number (12 bytes, under 1 MiB, refused)",
       "[param]\nvideo_fps=abc\naudio_samplerate=\nsubsection_size=12kb\nauto_stop_size=2097152kb\n",
       [](const CFileSetting& s) {
         EXPECT_EQ(s.videoFps, 25);
         EXPECT_EQ(s.audioSampleRate, 44100);
         EXPECT_EQ(s.segmentSize, 104857600);
         EXPECT_EQ(s.autoStopSize, 2097152);
       }},
      {"Ctrl+R from its number; id 3 is ignored",
       "[hotkey]\n1_key=5373954\n1_describe=mine\n3_key=5373954\n3_describe="
       "x\n4_key=4587521\n",
       [](const CFileSetting& s) {
         EXPECT_EQ(s.GetHotkey(1)->modifiers, kHotkeyModCtrl);
         EXPECT_EQ(s.GetHotkey(1)->virtualKey, 'R');
         EXPECT_EQ(s.GetHotkey(1)->description, L"mine");
         EXPECT_EQ(s.GetHotkey(4)->modifiers,
                   kHotkeyModAlt);  // 70 x 65536 + 1: Alt+F
         EXPECT_EQ(s.GetHotkey(4)->virtualKey, 'F');
         EXPECT_EQ(s.GetHotkey(4)->description, L"ctrl + D");
         EXPECT_EQ(s.hotkeys.size(), 8u);
         EXPECT_FALSE(s.hotkeys.contains(3));
       }},
      {"sections and keys in any case, values trimmed",
       "[PARAM]\n  OUT_DIR =  /srv/录屏  \n[Compat]\ncompat_gpuIndex=2\n",
       [](const CFileSetting& s) {
         EXPECT_EQ(s.outDir, L"/srv/录屏");
         EXPECT_EQ(s.gpuIndex, 2);
       }},
      {"colours in their signed form", "[param]\nvideo_effect_lcolor=-16777216\n",
       [](const CFileSetting& s) { EXPECT_EQ(static_cast<unsigned>(s.leftClickColor), 0xFF000000u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.file);
    const CFileSetting settings;
    c.check(settings);
  }
}

TEST_F(SettingFile, UnknownOrMisplacedFormatNamesKeepTheDefaultFormats) {
  struct Case {
    const char* file;
    const wchar_t* image;
    const wchar_t* video;
    const wchar_t* audio;
    const wchar_t* quality;
  };
  const Case cases[] = {
      {"[param]\nimage_format=bmp\nvideo_format=mov\naudio_format=wav\nvideo_"
       "quality=Low\n",
       L"BMP", L"MOV", L"WAV", L"Low"},
      {"[param]\nimage_format=nonsense\nvideo_format=\naudio_format=xyz\nvideo_"
       "quality=high\n",
       L"PNG", L"MP4", L"MP3", L"High"},
      {"[param]\nimage_format=mp4\nvideo_format=png\naudio_format=mkv\n", L"PNG", L"MP4", L"MP3", L"High"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(c.file);
    CFileSetting settings;
    EXPECT_EQ(settings.imageFormat.name, c.image);
    EXPECT_EQ(settings.videoFormat.name, c.video);
    EXPECT_EQ(settings.audioFormat.name, c.audio);
    EXPECT_EQ(settings.videoQuality.key, c.quality);
    EXPECT_GT(settings.videoQuality.level, 0);
    settings.Save();
    EXPECT_NE(ReadBytes().find("image_format"), std::string::npos);
  }
}

TEST_F(SettingFile, Utf16AndUtf8FilesBothLoadAndKeepTheirEncoding) {
  const std::wstring text =
      L"[param]\r\naudio_dev_system=扬声器 "
      L"(Realtek)\r\n[window]\r\nwindow_camera_sel_last=前置摄像头\r\n";
  WriteUtf16Text(text);
  {
    CFileSetting settings;
    EXPECT_EQ(settings.systemSoundDevice, L"扬声器 (Realtek)");
    EXPECT_EQ(settings.lastCamera, L"前置摄像头");
    settings.Save();
  }
  EXPECT_NE(ReadUtf16Text().find(L"audio_dev_system=扬声器 (Realtek)"), std::wstring::npos);

  WriteBytes(
      "[param]\naudio_dev_system=扬声器 "
      "(Realtek)\n[window]\nwindow_camera_sel_last=前置摄像头\n");
  {
    CFileSetting settings;
    EXPECT_EQ(settings.systemSoundDevice, L"扬声器 (Realtek)");
    EXPECT_EQ(settings.lastCamera, L"前置摄像头");
    settings.lastCamera = L"后置摄像头";
    settings.Save();
  }
  EXPECT_NE(ReadBytes().find("window_camera_sel_last=后置摄像头"), std::string::npos);
  EXPECT_EQ(CFileSetting().lastCamera, L"后置摄像头");
}
