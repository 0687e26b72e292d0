#pragma once
// The last step of a run: the action chosen for the end of an automatically stopped recording.
// Threading: the main thread, after everything else was torn down.

// 1 hibernates, 2 shuts the machine down as a normal shut-down (other programs may still ask to
// save their work); anything else does nothing.
void PerformEndAction(int action);
