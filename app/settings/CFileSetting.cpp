#include "app/settings/CFileSetting.h"

#include <utility>

#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "app/presets/output_presets.h"
#include "app/presets/quality_presets.h"
#include "app/settings/screen_adapters.h"
#include "engine/core/d3d_compiler.h"
#include "platform/win32/shell/path_functions.h"

namespace {

constexpr wchar_t kOutputFolderName[] = L"Velmaris(联运版)";
constexpr wchar_t kSystemDefaultDevice[] = L"系统默认";
constexpr wchar_t kDefaultImageFormat[] = L"png";
constexpr wchar_t kDefaultVideoFormat[] = L"mp4";
constexpr wchar_t kDefaultAudioFormat[] = L"mp3";
constexpr wchar_t kDefaultVideoQuality[] = L"High";
// Adapts the output size to whatever is recorded.
constexpr int kResolutionOfContent = -1;
constexpr int kDefaultSampleRate = 44100;
constexpr int kDefaultFps = 25;
constexpr int kDefaultLeftClickColor = static_cast<int>(0x9F00FFFFu);
constexpr int kDefaultRightClickColor = static_cast<int>(0x9FFFFF00u);
constexpr std::int64_t kDefaultLimitMs = 60000;
constexpr std::int64_t kDefaultLimitBytes = 104857600;
constexpr int kOnce = 1;
constexpr int kByTime = 1;
constexpr int kDefaultWindowChangeTips = 2;
constexpr std::uint16_t kVirtualKeyF1 = 112;

const HotkeyItem kDefaultHotkeys[] = {
    {kHotkeyNotRegistered, 1, kHotkeyModCtrl, 'R', L"ctrl + R"},             // start or stop
    {kHotkeyNotRegistered, 2, kHotkeyModCtrl, 'P', L"ctrl + P"},             // pause or resume
    {kHotkeyNotRegistered, 4, kHotkeyModCtrl, 'D', L"ctrl + D"},             // drawing board
    {kHotkeyNotRegistered, 5, kHotkeyModCtrl, 'B', L"ctrl + B"},             // floating bar
    {kHotkeyNotRegistered, 6, kHotkeyModCtrl, kVirtualKeyF1, L"ctrl + F1"},  // camera overlay
    {kHotkeyNotRegistered, 7, kHotkeyModCtrl, 'M', L"ctrl + M"},             // main window
    {kHotkeyNotRegistered, 8, kHotkeyModCtrl, 'Q', L"ctrl + Q"},             // screenshot
    {kHotkeyNotRegistered, 9, kHotkeyModCtrl, 'J', L"ctrl + J"},             // keystroke display
};

// The highest valid bit rate or quality level the audio format offers; 0 when it offers none.
double LastAudioOption(const OutputPreset& audio) {
  const int last = audio.optionCount - 1;
  if (last < 0 || static_cast<size_t>(last) >= audio.bitrates.size()) return 0;
  return audio.bitrates[static_cast<size_t>(last)].value;
}

}  // namespace

CFileSetting::CFileSetting() {
  const std::wstring path = GetSettingIniPath();
  mode = 0;
  ResetDefaults();
  DefaultHotkeys();
  WindowDefaults();
  CompatDefaults();
  if (!PathFileExistsW(path.c_str())) ChooseFirstRunCompat();
  // Creates the file empty as UTF-16LE; it gets its values at the first Save only.
  SetFile(path.c_str());
  Load();
}

std::wstring CFileSetting::DefaultOutputFolder() { return GetMyVideosFolder() + kOutputFolderName; }

void CFileSetting::ResetDefaults() {
  microphoneOn = 1;
  systemSoundOn = 1;
  microphoneMuted = 0;
  systemSoundMuted = 0;
  microphoneVolume = 1.0f;
  systemSoundVolume = 1.0f;
  outDir = DefaultOutputFolder();
  imageFormat = FindOutputPresetByName(kDefaultImageFormat);
  videoFormat = FindOutputPresetByName(kDefaultVideoFormat);
  audioFormat = FindOutputPresetByName(kDefaultAudioFormat);
  videoQuality = FindQualityPreset(kDefaultVideoQuality);
  audioQuality = LastAudioOption(audioFormat);
  videoResolution = kResolutionOfContent;
  audioSampleRate = kDefaultSampleRate;
  microphoneDevice = kSystemDefaultDevice;
  systemSoundDevice = kSystemDefaultDevice;
  clickSoundOn = 0;
  clickSoundVolume = 1.0f;
  videoFps = kDefaultFps;
  cursorOn = 1;
  clickEffectOn = 1;
  leftClickColor = kDefaultLeftClickColor;
  rightClickColor = kDefaultRightClickColor;
  watermarkOn = 0;
  segmentsOn = 0;
  segmentsScope = kOnce;
  segmentKind = kByTime;
  segmentDuration = kDefaultLimitMs;
  segmentSize = kDefaultLimitBytes;
  autoStopOn = 0;
  autoStopScope = kOnce;
  autoStopKind = kByTime;
  autoStopTime = kDefaultLimitMs;
  autoStopSize = kDefaultLimitBytes;
  endAction = 0;
}

void CFileSetting::DefaultHotkeys() {
  for (const HotkeyItem& item : kDefaultHotkeys) hotkeys.insert_or_assign(item.id, item);
}

HotkeyItem* CFileSetting::GetHotkey(HotkeyId id) { return const_cast<HotkeyItem*>(std::as_const(*this).GetHotkey(id)); }

const HotkeyItem* CFileSetting::GetHotkey(HotkeyId id) const {
  // Looked up without inserting: an empty entry would be an item that Save cannot write.
  const auto found = hotkeys.find(id);
  return found == hotkeys.end() ? nullptr : &found->second;
}

bool CFileSetting::ProbeD3DCompiler() { return HasD3DCompilerLibrary(); }

void CFileSetting::WindowDefaults() {
  closeTip = 1;
  closeAction = 0;
  showToolBar = 1;
  showFloatingBar = 1;
  countdownOn = 1;
  autoStart = 0;
  windowChangeTipCount = kDefaultWindowChangeTips;
  windowChangeTipOn = 1;
}

void CFileSetting::CompatDefaults() {
  gpuIndex = 0;
  hardwareEncoding = 1;
  monitorCompatible = 0;
}

void CFileSetting::ChooseFirstRunCompat() {
  const AdapterChoice choice = ChooseAdapter(ListScreenAdapters(), {gpuIndex, monitorCompatible});
  gpuIndex = choice.gpuIndex;
  monitorCompatible = choice.monitorCompatible;
  if (!ProbeD3DCompiler()) hardwareEncoding = 0;
}
