#pragma once
// Whether a compositing manager runs on the display (it owns the "_NET_WM_CM_S<screen>"
// selection). Without one, a translucent window shows its see-through pixels as black.
// Threading: any thread.

bool CompositorRuns();
