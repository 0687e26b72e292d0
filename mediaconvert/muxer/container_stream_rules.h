#pragma once
// What some output containers demand of a new stream beyond its codec parameters: MXF's fixed
// rates, the cover picture of audio-only containers, the sample rates and channels Flash takes.
// Threading: none of its own; the caller owns the stream.
struct AVOutputFormat;
struct AVStream;

// Adjusts the stream's time base and codec parameters in place for `format`.
void AdjustStreamForContainer(const AVOutputFormat& format, AVStream& stream);
