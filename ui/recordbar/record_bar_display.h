#pragma once
// What the record bar shows for a recording's state and for the sound settings, worked out apart
// from the controls so that each rule can be read in one place: which of the start, pause,
// continue and stop buttons are visible with which tooltips, what happens to the elapsed-time
// display, and the position and picture of each volume control.
//
// Threading: pure functions; any thread.
#include <string>

// What the elapsed-time display does when the buttons change.
enum class RecordTimerStep {
  kPause,           // paused: it stops counting and keeps its reading
  kStartOrResume,   // recording: started when it never ran, resumed when paused
  kStop,            // not recording: it stops; the time shown stays
};

struct RecordButtons {
  bool start = false;
  bool pause = false;
  bool resume = false;  // the "continue" button
  bool stop = false;
  // Tooltips of the visible buttons; empty for hidden ones.
  std::wstring startTip, pauseTip, resumeTip, stopTip;
  RecordTimerStep timer = RecordTimerStep::kStop;
};

// Paused is tested before recording, so a paused output that libobs still reports active shows
// the continue button. The hotkeys come as the settings' descriptions ("ctrl + R") and are shown
// as the hotkey fields write them ("Ctrl+R").
RecordButtons RecordButtonsFor(bool paused, bool recording, const std::wstring& startStopKeyDescription,
                               const std::wstring& pauseKeyDescription);


// A slider position (0 to 100) of a volume (0.0 to 1.0): the volume × 100, truncated.
int VolumeSliderPosition(float volume);
// The skin of the microphone and system-sound buttons at a slider position: muted at 0.
const wchar_t* MicrophoneButtonSkin(int position);
const wchar_t* SystemSoundButtonSkin(int position);
// The filled part of a volume slider shows whether its source records at all.
const wchar_t* VolumeSliderPosSkin(bool sourceEnabled);
