#pragma once
// Where libobs's pause of an output begins: the capture time of the first frame it withholds from
// the output, and of the sound it cuts. libobs keeps it in the output's pause data, which its
// public functions do not show; the pause's length they do (obs_output_get_pause_offset).
//
// Threading: any thread; takes the pause data's own lock.
#include <obs.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// 0 when the output is not paused, or its pause has already ended.
uint64_t ObsPauseStartNs(obs_output_t* output);

#ifdef __cplusplus
}
#endif
