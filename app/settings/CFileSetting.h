#pragma once
// The record of every user setting and its file "setting.ini" in the data folder. The one instance
// belongs to the controller; other parts read and change the fields in place and call Save after a
// change that must outlive the run. The file is read once, by the constructor, which on the very
// first run (no file yet) also picks the graphics adapter and the compatibility switches from the
// machine.
//
// Threading: user-interface thread only, like the controller that owns it.
#include <cstdint>
#include <map>
#include <string>

#include "app/presets/OutputPreset.h"
#include "app/presets/QualityPreset.h"
#include "app/settings/HotkeyItem.h"
#include "foundation/ini/CFileIni.h"

class CFileSetting : public CFileIni {
 public:
  // Every field holds its stored value or its default afterwards; never fails.
  CFileSetting();
  ~CFileSetting() override = default;
  CFileSetting(const CFileSetting&) = delete;
  CFileSetting& operator=(const CFileSetting&) = delete;

  // Reads every stored key over the current values; missing or empty keys keep them.
  void Load();
  // Writes every stored key, section by section; nothing is reported.
  void Save();
  // Everything but the mode, the hotkeys and the window and compatibility groups.
  void ResetDefaults();
  void DefaultHotkeys();
  // The output folder before the user chooses one: the program's folder in the videos folder.
  static std::wstring DefaultOutputFolder();
  // Null for an id that is not in the map; the map is left as it is.
  HotkeyItem* GetHotkey(HotkeyId id);
  const HotkeyItem* GetHotkey(HotkeyId id) const;
  bool ProbeD3DCompiler();

  int mode = 0;
  std::wstring outDir;
  QualityPreset videoQuality;
  double audioQuality = 0;
  OutputPreset videoFormat;
  OutputPreset audioFormat;
  OutputPreset imageFormat;
  int videoResolution = 0;
  int audioSampleRate = 0;
  int videoFps = 0;
  int clickSoundOn = 0;
  float clickSoundVolume = 0;
  int microphoneOn = 0;
  int microphoneMuted = 0;     // not stored
  float microphoneVolume = 0;  // not stored
  std::wstring microphoneDevice;
  int systemSoundOn = 0;
  int systemSoundMuted = 0;     // not stored
  float systemSoundVolume = 0;  // not stored
  std::wstring systemSoundDevice;
  int cursorOn = 0;
  int monitorCompatible = 0;
  int clickEffectOn = 0;
  int leftClickColor = 0;  // alpha in the top byte
  int rightClickColor = 0;
  int watermarkOn = 0;
  int autoStopOn = 0;
  int autoStopScope = 0;          // 1 the next recording only, 2 every time
  int autoStopKind = 0;           // 1 by time, 2 by size
  int endAction = 0;              // after an automatic stop: 0 nothing, 1 hibernate, 2 shut down
  std::int64_t autoStopSize = 0;  // bytes, kMinSizeBytes to kMaxSizeBytes
  std::int64_t autoStopTime = 0;  // milliseconds, kMinAutoStopTimeMs to kMaxAutoStopTimeMs
  int segmentsOn = 0;
  int segmentsScope = 0;             // 1 the next recording only, 2 every time
  int segmentKind = 0;               // 1 by duration, 2 by size
  std::int64_t segmentSize = 0;      // bytes, kMinSizeBytes to kMaxSizeBytes
  std::int64_t segmentDuration = 0;  // milliseconds, kMinSegmentDurationMs to kMaxSegmentDurationMs
  std::map<HotkeyId, HotkeyItem> hotkeys;
  int closeTip = 0;
  int closeAction = 0;  // without the tip: 0 hide the main window, else leave
  int showToolBar = 0;
  int showFloatingBar = 0;
  int countdownOn = 0;
  int autoStart = 0;
  int windowChangeTipCount = 0;
  int windowChangeTipOn = 0;
  int gpuIndex = 0;
  int hardwareEncoding = 0;
  std::wstring lastCamera;

  // What the recording options let a person set: segments of a minute to twelve hours, sizes of
  // 1 MiB to 3.5 GiB, an automatic stop after one second to twelve hours.
  static constexpr std::int64_t kMinSegmentDurationMs = 60000;
  static constexpr std::int64_t kMaxSegmentDurationMs = 43200000;
  static constexpr std::int64_t kMinSizeBytes = 1048576;
  static constexpr std::int64_t kMaxSizeBytes = 3584 * kMinSizeBytes;
  static constexpr std::int64_t kMinAutoStopTimeMs = 1000;
  static constexpr std::int64_t kMaxAutoStopTimeMs = 43200000;
  // Every rate an audio encoder offers in the options (AAC's lowest is 7350 Hz), and the rates
  // files written before hold.
  static constexpr int kMinSampleRate = 7350;
  static constexpr int kMaxSampleRate = 192000;

 private:
  void WindowDefaults();
  void CompatDefaults();
  void ChooseFirstRunCompat();
  void LoadPresets();
  void LoadHotkeys();
};
