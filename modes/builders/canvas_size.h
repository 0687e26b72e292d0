#pragma once
// Changing the libobs canvas where the caller only cares that it ends at the size: a canvas that
// already has it counts as changed.
//
// Threading: user-interface thread only.

// True when the canvas was set to width x height or already had that size.
bool SetCanvasSizeOrKeep(int width, int height);
