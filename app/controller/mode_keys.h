#pragma once
// The keys of the recording modes, as the main window's mode list and the mode list file name
// them.
#include "modes/builders/mode_results.h"

inline constexpr wchar_t kModeKeyFullscreen[] = L"全屏";
inline constexpr wchar_t kModeKeyCrop[] = L"自定义区域";
inline constexpr wchar_t kModeKeyDshow[] = L"摄像头";
inline constexpr wchar_t kModeKeyVarious[] = L"分屏录制";
inline constexpr wchar_t kModeKeyVoice[] = L"录音";
inline constexpr wchar_t kModeKeyWindow[] = L"窗口录制模式";
inline constexpr wchar_t kModeKeyCamera[] = L"摄像头窗口的容器";
// The builder a scheduled recording installs for its run.
inline constexpr wchar_t kModeKeyScheduled[] = L"定时任务";

struct ModeEntry {
  const wchar_t* key;
  int type;
};

// The program's modes, in the order they are added.
inline constexpr ModeEntry kModeEntries[] = {
    {kModeKeyFullscreen, ModeFullscreen}, {kModeKeyCrop, ModeCrop},     {kModeKeyDshow, ModeDshow},
    {kModeKeyVarious, ModeVarious},       {kModeKeyVoice, ModeVoice},   {kModeKeyWindow, ModeWindow},
    {kModeKeyCamera, ModeCamera},
};
