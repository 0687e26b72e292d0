#pragma once
// How long libobs holds every source's sound back before it mixes it. libobs starts near nothing
// and raises the hold-back only once a source's sound has come too late for a mix; on a busy
// machine, sound a capture hands over late in the middle of a recording was then cut, or mixed a
// mix step off its time for the rest of the file. Held back from the start, late sound still finds
// its place. libobs raises the hold-back as far as the oldest sound any source holds, so a private
// source hands it one block of silence made that long ago. (libobs's own fixed hold-back, chosen in
// its audio reset, can take the audio thread's first mix before the reset has stored the sample
// rate that mix divides by, and crash.)
//
// Threading: the thread that resets and shuts down libobs.
#include <cstdint>

// After a reset of libobs's audio that succeeded: from the audio thread's next mix on, libobs holds
// sound back at least `ms`. The private source stays until EndSoundHoldBack, silent.
void HoldSoundBack(std::uint32_t ms);
// Before libobs shuts down or resets its audio again.
void EndSoundHoldBack();
