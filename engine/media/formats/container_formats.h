#pragma once
// Container names and the codecs they hold. The tables behind them are read-only after start-up,
// so any thread may call these.
#include <string>
#include <vector>

// Lower case, with "mpeg" read as "mpg", "wma" and "asf" as "wmv", and the transport-stream
// extensions ("ts", "m2t", "m2ts", "mts") as "mpegts". A null name gives an empty text.
std::string NormalizeFormatName(const char* name);

bool IsVideoCodecInFormat(int codecId, const std::string& container);
bool IsAudioCodecInFormat(int codecId, const std::string& container);
// Empty when the container is not in the tables.
std::vector<int> GetFormatVideoCodecs(const std::string& container);
std::vector<int> GetFormatAudioCodecs(const std::string& container);

// True when FFmpeg's muxer for a file with this extension writes one of the common video codecs
// (VP8, VP9, H.264, HEVC, MPEG-4 part 2, FLV1, MPEG-1 or MPEG-2 video) by default.
bool IsCommonVideoContainer(const std::string& extension);
