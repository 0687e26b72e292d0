#pragma once
// What most builder operations answer, and the mode types by which builders are made and saved.

// Nothing to act on: no output, no task, a cancelled dialog, a mode without sound.
inline constexpr int kModeNothing = 100;
// Done, or go on.
inline constexpr int kModeDone = 101;
// Not recording: the output is not active.
inline constexpr int kModeNotRecording = 102;

enum ModeType : int {
  ModeFullscreen = 0,
  ModeWindow = 1,
  ModeCrop = 2,
  ModeDshow = 3,
  ModeCamera = 4,
  ModeVarious = 5,
  ModeVoice = 6,
};
