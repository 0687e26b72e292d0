#pragma once
// Hands an opened encoder's settings to the output stream it writes. Caller's thread.

struct AVCodecContext;
struct AVStream;

// Copies the encoder's coded side data (up to the first allocation failure), its parameters and
// time base to the stream; a video stream's frame rates become the inverse of the time base.
void CopyEncoderToStream(AVStream* stream, const AVCodecContext* encoder);
