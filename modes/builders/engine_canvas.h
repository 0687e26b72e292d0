#pragma once
// Resizing the engine's canvas for a mode. The engine answers 0 both for a failure and for a size
// it already has; a mode must treat the second as success (its own placements still follow).
//
// Threading: user-interface thread only.

// True when the canvas has that size afterwards.
bool SetModeCanvasSize(int width, int height);
