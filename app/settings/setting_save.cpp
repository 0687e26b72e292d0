#include "app/settings/CFileSetting.h"
#include "app/settings/setting_keys.h"
#include "foundation/text/text_format.h"

using namespace setting_keys;

void CFileSetting::Save() {
  SetSection(kSectionMain);
  SetInt(kUiAudio, (microphoneOn != 0 ? 2 : 0) + (systemSoundOn != 0 ? 1 : 0));
  SetInt(kUiMode, mode);

  SetSection(kSectionParam);
  SetString(kOutDir, outDir);
  SetString(kImageFormat, imageFormat.name);
  SetString(kVideoFormat, videoFormat.name);
  SetString(kAudioFormat, audioFormat.name);
  SetString(kVideoQuality, videoQuality.key);
  SetAudioQuality(audioQuality);
  SetInt(kVideoResolution, videoResolution);
  SetInt(kAudioSampleRate, audioSampleRate);
  SetString(kAudioDevMicrophone, microphoneDevice);
  SetString(kAudioDevSystem, systemSoundDevice);
  SetInt(kClickSoundEnable, clickSoundOn);
  SetFloat(kClickSoundVolume, clickSoundVolume);
  SetInt(kVideoFps, videoFps);
  SetInt(kVideoEffectOpen, clickEffectOn);
  SetInt(kVideoEffectLColor, leftClickColor);
  SetInt(kVideoEffectRColor, rightClickColor);
  SetInt(kWtmarkEnable, watermarkOn);
  SetInt64(kSubsectionDuration, segmentDuration);
  SetInt(kSubsectionOpen, segmentsOn);
  SetInt(kSubsectionType, segmentKind);
  SetInt64(kSubsectionSize, segmentSize);
  SetInt(kSubsectionOpenType, segmentsScope);
  SetInt(kVideoMonitorCursor, cursorOn);
  SetInt(kAutoStopEnable, autoStopOn);
  SetInt(kAutoStopEnableType, autoStopScope);
  SetInt(kAutoStopType, autoStopKind);
  SetInt64(kAutoStopTime, autoStopTime);
  SetInt64(kAutoStopSize, autoStopSize);
  SetInt(kAutoStopEndedAction, endAction);

  SetSection(kSectionHotkey);
  for (const auto& [id, item] : hotkeys) {
    SetInt(FormatW(kHotkeyKeyFormat, static_cast<int>(id)),
           static_cast<int>(PackHotkeyKey(item.virtualKey, item.modifiers)));
    SetString(FormatW(kHotkeyDescribeFormat, static_cast<int>(id)), item.description);
  }

  SetSection(kSectionWindow);
  SetInt(kWindowCloseTip, closeTip);
  SetInt(kWindowCloseType, closeAction);
  SetInt(kWindowShowTool, showToolBar);
  SetInt(kWindowShowFlow, showFloatingBar);
  SetInt(kWindowEnableCountdown, countdownOn);
  SetInt(kWindowAutoStart, autoStart);
  SetInt(kWindowTipSizeChangeTime, windowChangeTipCount);
  SetInt(kWindowTipSizeChangeEnable, windowChangeTipOn);
  SetString(kWindowCameraSelLast, lastCamera);

  SetSection(kSectionCompat);
  SetInt(kCompatGpuIndex, gpuIndex);
  SetInt(kCompatEnableHardcore, hardwareEncoding);
  SetInt(kCompatMonitorCompatabe, monitorCompatible);
}
