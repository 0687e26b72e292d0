#pragma once
// How long libobs holds every source's sound back before it mixes it. libobs starts near nothing
// and, left to itself, raises the hold-back whenever a source's sound comes too late for a mix; each
// rise leaves the mix silent for as long as it adds, over sound that was played, and on a busy
// machine that came several times a recording. Here the hold-back is taken to its bound at once and
// stays there for the run: sound a capture hands over late, up to the bound, still finds its place,
// and the mix never goes silent for a rise. libobs raises the hold-back as far as the oldest sound
// any source holds, so a private source hands it one block of silence made longer ago than the
// bound. (libobs's own fixed hold-back, chosen in its audio reset, can take the audio thread's first
// mix before the reset has stored the sample rate that mix divides by, and crash.)
//
// The cost: the mix runs the bound behind the capture, so a recording's stop waits that much
// longer for its last sound. Nothing else waits on it: the picture and the start keep their time,
// and the sound is placed by its timestamps.
//
// Threading: the thread that resets and shuts down libobs.
#include <obs.h>

#include <cstdint>

// Resets libobs's audio to `sampleRate` and `speakers` with its sound held back `ms` from the audio
// thread's next mix on, never longer; false when libobs refuses the reset (an output still uses
// the audio). The private source stays until EndSoundHoldBack, silent.
bool ResetAudioHeldBack(std::uint32_t sampleRate, speaker_layout speakers, std::uint32_t ms);
// Before libobs shuts down or resets its audio again.
void EndSoundHoldBack();
