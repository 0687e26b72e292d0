#pragma once
// Option texts of the audio filter stages. Numbers always carry '.', whatever the process locale
// says, since FFmpeg parses them in the "C" locale. Stateless; any thread.
#include <string>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

// A double as printf's "%f" writes it in the "C" locale ("1.500000").
std::string FilterNumberText(double value);

// The "abuffer" options for sound of this rate, format and layout; empty for an unknown format.
std::string AudioSourceArgs(int sampleRate, AVSampleFormat format, const AVChannelLayout& layout);

// The layout's name as FFmpeg writes and reads it ("stereo", "3 channels"); empty when unknown.
std::string ChannelLayoutText(const AVChannelLayout& layout);
