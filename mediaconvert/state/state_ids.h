#pragma once
// The steps of a conversion run and the stream slots every per-stream array of the run uses.
// Hooks read and write these ids; the run loop looks them up. Constants only; any thread.

inline constexpr int kStateInit = 0;
inline constexpr int kStateDeMux = 1;
inline constexpr int kStateDeCode = 2;
inline constexpr int kStateConvert = 3;
inline constexpr int kStateEnCode = 4;
inline constexpr int kStateMux = 5;
inline constexpr int kStateFlush = 6;
// The run ends; no state object has this id.
inline constexpr int kStateEnd = 7;
inline constexpr int kStateError = 8;

// Slots are FFmpeg's media types; only these three are ever filled.
inline constexpr int kSlotVideo = 0;
inline constexpr int kSlotAudio = 1;
inline constexpr int kSlotSubtitle = 3;
// A hook's drain of the next stream visits the slots below this one.
inline constexpr int kDrainedSlots = 3;
inline constexpr int kNoStream = -1;
