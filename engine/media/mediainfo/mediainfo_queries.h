#pragma once
// Durations and bit rates read by MediaInfo, the second opinion for what FFmpeg cannot measure.
// Errors are not reported: an unreadable file or a missing library gives 0. Any thread.
#include <string>

double MediaInfoGetDuration(const std::wstring& path);
double MediaInfoGetDuration(const char* utf8Path);
// kb/s.
double MediaInfoGetAudioBitRate(const std::wstring& path);
int MediaInfoGetVideoBitRate(const std::wstring& path);

// Seconds of a MediaInfo duration text "hh:mm:ss.mmm"; 0 for text without a colon.
double ParseDurationText(const std::wstring& text);
