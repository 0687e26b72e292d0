#include "app/presets/audio_encoders.h"

#include <map>

#include "engine/media/codecs/encoder_capabilities.h"

namespace {

const std::map<int, const char*> kEncoderByFormat = {
    {0, "libmp3lame"}, {1, "pcm_s16le"}, {2, "libvorbis"}, {3, "flac"}, {4, "mp2"},
    {5, "aac"},        {6, "aac"},       {7, "ac3"},       {8, "libopencore_amrnb"}, {9, "wmav2"},
};

}  // namespace

const char* GetAudioEncoderName(int formatId) {
  const auto found = kEncoderByFormat.find(formatId);
  return found == kEncoderByFormat.end() ? nullptr : found->second;
}

std::vector<int> FindAudioEncoder(int formatId) { return GetEncoderSampleRates(GetAudioEncoderName(formatId)); }
