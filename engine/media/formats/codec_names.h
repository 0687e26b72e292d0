#pragma once
// Codec ids of FFmpeg's encoders and decoders by name. Any thread.

// 0 when FFmpeg has no encoder (decoder) of that name.
int GetEncoderIdByName(const char* name);
int GetDecoderIdByName(const char* name);
