#pragma once
// Where libobs starts an output's sound. libobs 29 hands a raw output no sound until the output's
// first frame has reached it, and starts the sound at that frame's time; a busy machine may bring
// that frame a second late, and the sound of that second was lost. Named here, libobs starts the
// sound at the given moment instead, as long as no frame has come yet. It keeps that moment in the
// output's pause data, which its public functions do not show.
//
// Threading: any thread; takes the pause data's own lock.
#include <obs.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Call after obs_output_begin_data_capture, which clears the moment; sound libobs handed over
// before the call was dropped already. `frameTimeNs` stands in for the last frame's time until a
// frame comes, also for a pause asked meanwhile: it must be a time on libobs's frame grid.
void ObsStartSoundAt(obs_output_t* output, uint64_t frameTimeNs);

#ifdef __cplusplus
}
#endif
