#pragma once
// Which FFmpeg codec ids (AVCodecID values of the linked libavcodec) each container can hold,
// keyed by the lower-case container name, in order of preference. Filled before the program's
// entry and read-only afterwards, so any thread may read them.
#include <map>
#include <string>
#include <vector>

using FormatCodecTable = std::map<std::string, std::vector<int>>;

extern const FormatCodecTable g_formatVideoCodecs;
extern const FormatCodecTable g_formatAudioCodecs;
