#pragma once
// The sections and keys of "setting.ini"; files already written fix their names.
namespace setting_keys {

inline constexpr wchar_t kSectionMain[] = L"main";
inline constexpr wchar_t kSectionParam[] = L"param";
inline constexpr wchar_t kSectionHotkey[] = L"hotkey";
inline constexpr wchar_t kSectionWindow[] = L"window";
inline constexpr wchar_t kSectionCompat[] = L"compat";

inline constexpr wchar_t kUiMode[] = L"ui_mode";
inline constexpr wchar_t kUiAudio[] = L"ui_audio";

inline constexpr wchar_t kOutDir[] = L"out_dir";
inline constexpr wchar_t kImageFormat[] = L"image_format";
inline constexpr wchar_t kVideoFormat[] = L"video_format";
inline constexpr wchar_t kAudioFormat[] = L"audio_format";
inline constexpr wchar_t kVideoQuality[] = L"video_quality";
inline constexpr wchar_t kVideoResolution[] = L"video_resolution";
// Read and written by the ini file class itself; named here for its reports.
inline constexpr wchar_t kAudioQuality[] = L"audio_quality";
inline constexpr wchar_t kAudioSampleRate[] = L"audio_samplerate";
inline constexpr wchar_t kAudioDevMicrophone[] = L"audio_dev_microphone";
inline constexpr wchar_t kAudioDevSystem[] = L"audio_dev_system";
inline constexpr wchar_t kClickSoundEnable[] = L"click_sound_enable";
inline constexpr wchar_t kClickSoundVolume[] = L"click_sound_volume";
inline constexpr wchar_t kVideoFps[] = L"video_fps";
inline constexpr wchar_t kVideoEffectOpen[] = L"video_effect_open";
inline constexpr wchar_t kVideoEffectLColor[] = L"video_effect_lcolor";
inline constexpr wchar_t kVideoEffectRColor[] = L"video_effect_rcolor";
inline constexpr wchar_t kWtmarkEnable[] = L"wtmark_enable";
inline constexpr wchar_t kSubsectionDuration[] = L"subsection_duration";
inline constexpr wchar_t kSubsectionOpen[] = L"subsection_open";
inline constexpr wchar_t kSubsectionType[] = L"subsection_type";
inline constexpr wchar_t kSubsectionSize[] = L"subsection_size";
inline constexpr wchar_t kSubsectionOpenType[] = L"subsection_open_type";
inline constexpr wchar_t kVideoMonitorCursor[] = L"video_monitor_cursor";
inline constexpr wchar_t kAutoStopEnable[] = L"auto_stop_enable";
inline constexpr wchar_t kAutoStopEnableType[] = L"auto_stop_enable_type";
inline constexpr wchar_t kAutoStopType[] = L"auto_stop_type";
inline constexpr wchar_t kAutoStopTime[] = L"auto_stop_time";
inline constexpr wchar_t kAutoStopSize[] = L"auto_stop_size";
inline constexpr wchar_t kAutoStopEndedAction[] = L"auto_stop_ended_action";

inline constexpr wchar_t kHotkeyKeyFormat[] = L"%d_key";
inline constexpr wchar_t kHotkeyDescribeFormat[] = L"%d_describe";

inline constexpr wchar_t kWindowCloseTip[] = L"window_close_tip";
inline constexpr wchar_t kWindowCloseType[] = L"window_close_type";
inline constexpr wchar_t kWindowShowTool[] = L"window_showTool";
inline constexpr wchar_t kWindowShowFlow[] = L"window_showFlow";
inline constexpr wchar_t kWindowEnableCountdown[] = L"window_enable_countdown";
inline constexpr wchar_t kWindowAutoStart[] = L"window_autoStart";
inline constexpr wchar_t kWindowTipSizeChangeTime[] = L"window_tip_size_change_time";
inline constexpr wchar_t kWindowTipSizeChangeEnable[] = L"window_tip_size_change_enable";
inline constexpr wchar_t kWindowCameraSelLast[] = L"window_camera_sel_last";

inline constexpr wchar_t kCompatGpuIndex[] = L"compat_gpuIndex";
inline constexpr wchar_t kCompatEnableHardcore[] = L"compat_enableHardcore";
inline constexpr wchar_t kCompatMonitorCompatabe[] = L"compat_monitorCompatabe";

}  // namespace setting_keys
