#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/presets/audio_encoders.h"
#include "app/presets/output_presets.h"
#include "engine/media/codecs/encoder_capabilities.h"

namespace {

bool Contains(const std::vector<int>& rates, int rate) { return std::count(rates.begin(), rates.end(), rate) > 0; }

TEST(AudioEncoders, EachAudioFormatUsesItsEncoder) {
  const std::pair<int, std::string> cases[] = {
      {0, "libmp3lame"}, {1, "pcm_s16le"}, {2, "libvorbis"}, {3, "flac"},
      {4, "mp2"},        {5, "aac"},       {6, "aac"},       {7, "ac3"},
      {8, "libopencore_amrnb"},            {9, "wmav2"},
  };
  for (const auto& [formatId, name] : cases) {
    ASSERT_NE(GetAudioEncoderName(formatId), nullptr) << formatId;
    EXPECT_EQ(GetAudioEncoderName(formatId), name) << formatId;
    EXPECT_EQ(FindAudioEncoder(formatId), GetEncoderSampleRates(name.c_str())) << name;
  }
  EXPECT_EQ(FindAudioEncoder(5), FindAudioEncoder(6));
  for (int formatId : {-1, 10, 12, 19, 101, 501}) {
    EXPECT_EQ(GetAudioEncoderName(formatId), nullptr) << formatId;
    EXPECT_TRUE(FindAudioEncoder(formatId).empty()) << formatId;
  }
}

// The settings dialog offers sample rates for every listed audio format, and the default rate
// must be among them. Debian's FFmpeg lacks only the AMR encoder, whose format is not offered.
TEST(AudioEncoders, EveryOfferedAudioFormatHasAnEncoderHere) {
  for (const OutputPreset& preset : FindOutputPresetByType(kPresetCategoryAudio, L"")) {
    const std::vector<int> rates = FindAudioEncoder(preset.formatId);
    EXPECT_FALSE(rates.empty()) << GetAudioEncoderName(preset.formatId);
    EXPECT_TRUE(Contains(rates, 44100)) << GetAudioEncoderName(preset.formatId);
  }
  for (const OutputPreset& preset : GetOutputPresets()) {
    if (preset.category != kPresetCategoryAudio || preset.formatId == 8 || !GetAudioEncoderName(preset.formatId)) {
      continue;
    }
    EXPECT_FALSE(FindAudioEncoder(preset.formatId).empty()) << preset.name;
  }
  EXPECT_FALSE(FindOutputPresetByName(L"amr").listed);
}

}  // namespace
