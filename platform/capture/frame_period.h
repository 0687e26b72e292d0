#pragma once
// The time between two frames of the canvas, as libobs's video settings give it (30 fps while
// video is not set up).
//
// Threading: any thread.
#include <chrono>

std::chrono::nanoseconds CanvasFramePeriod();
