#pragma once
// The scene a scheduled recording will build, as its builder's memo: the chosen sound inputs and
// outputs, then for a screen recording its monitor with the margins cut from each edge (none for
// full screen). Everything else keeps the memos' defaults: the cursor shows, volumes stay.
//
// Threading: user-interface thread only (the memo is handed to a builder).
#include <array>
#include <memory>

class CMemoTask;

// The sound choices, as the editor's list carries them.
enum TimerVoice { kVoiceNone = 0, kVoiceSystem = 1, kVoiceMicrophone = 2, kVoiceBoth = 3 };

// `withMonitor` false: sound only. `crop` left, top, right, bottom.
std::unique_ptr<CMemoTask> MakeTimerTaskMemo(int voice, bool withMonitor, int monitor, const std::array<int, 4>& crop);
