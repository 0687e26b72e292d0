#pragma once
// Cutting a decoded sound frame down to part of its samples, so that a range of time ends and
// begins inside a frame rather than at the frame's edges.
// Threading: any thread; the frame is the caller's.
struct AVFrame;

// Keeps `count` samples of the frame from sample `first` on, in every plane, and moves its stamp
// (1 / sample rate) to the first one kept. 0 or a negative FFmpeg code; the frame is unchanged
// on failure.
int KeepSamples(AVFrame* frame, int first, int count);
