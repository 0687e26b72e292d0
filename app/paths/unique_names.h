#pragma once
// Free names beside a file for the converter's and the sound extractor's results: the folder and
// title of the given path, the suffix when asked for, then nothing, "(0)", "(1)", ... and the
// given path's extension; the given path itself when nothing exists there. With the suffix
// "a.mp4" gives "a_convert.mp4", then "a_convert(0).mp4"; without it "a(0).mp4", "a(1).mp4".
#include <string>

// Safe across threads: the search and an empty placeholder file at the chosen name happen under
// one process-wide lock, so two callers never get the same name.
std::wstring MakeUniqueConvertName(const std::wstring& path, bool addSuffix);
// The same search with the suffix "_sdAudio", without the lock and without a placeholder.
std::wstring MakeUniqueSdAudioName(const std::wstring& path, bool addSuffix);
