#pragma once
// The x264-style "preset" and "crf" of a job turned into what a hardware encoder understands.
// Stateless; any thread.
struct AVCodecContext;
struct AVDictionary;

// Reads "preset" and takes "crf" out of `options`; sets "refs" and the encoder's own "preset"
// by the preset's place in x264's list, and the quality fields from the crf. The encoder's name
// (…"qsv", …"nvenc", any other) comes from the context's codec.
void MapHwEncoderOptions(AVCodecContext* context, AVDictionary** options);
