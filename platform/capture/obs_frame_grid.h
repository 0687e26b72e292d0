#pragma once
// Where libobs reckons an output's frame grid before its first frame has come. libobs places a
// pause's start and end on the grid of the output's last frame, and ends a pause at the frame whose
// time equals its end exactly; before any frame it reckons from zero, off the canvas's grid, and a
// pause asked then would never end. A busy machine may bring the first frame a second late. Named
// here, the grid runs from the given frame time until a frame comes. libobs keeps it in the
// output's pause data, which its public functions do not show.
//
// Threading: any thread; takes the pause data's own lock.
#include <obs.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Call after obs_output_begin_data_capture, which clears it. `frameTimeNs` must be a time on
// libobs's frame grid.
void ObsStartFrameGridAt(obs_output_t* output, uint64_t frameTimeNs);

#ifdef __cplusplus
}
#endif
