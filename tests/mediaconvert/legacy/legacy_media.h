#pragma once
// What the older-conversion tests share: inputs made with the ffmpeg program and readers of the
// sound and pictures of an output.
#include <string>
#include <vector>

#include "mediaconvert/job/MCConvertJob.h"

// `seconds` of a 440 Hz sine at `rate` in a WAV file.
bool MakeSine(const std::string& path, double seconds, int rate);
// `seconds` of 320×240 25 fps testsrc2 (H.264), with a 440 Hz sine at `sampleRate` (AAC) unless
// it is 0; `videoFilter` (when given) changes the pictures and their stamps, which are kept.
bool MakeClip(const std::string& path, double seconds, int sampleRate, const std::string& videoFilter = {});

// A job that encodes in software.
MCConvertJob LegacyJob();

// The decoded first sound channel of the file, from `from` to `to` seconds of it.
std::vector<float> SoundBetween(const std::string& path, double from, double to);
// Whether the tone sounds in each whole second of the file's first `seconds`.
bool ToneInEverySecond(const std::string& path, int seconds);

// The tone's strength above which it sounds: well above what coding noise gives, well below the
// tone's 1/16 (a sine of amplitude 1/8).
constexpr double kToneStrength = 0.02;
// Mean grey difference below which two pictures are the same picture coded twice.
constexpr double kSamePicture = 1.0;
