#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/presets/output_presets.h"
#include "foundation/text/text_utils.h"

namespace {

std::vector<std::wstring> NamesOf(const std::vector<OutputPreset>& presets) {
  std::vector<std::wstring> names;
  for (const OutputPreset& preset : presets) names.push_back(preset.name);
  return names;
}

TEST(OutputPresetLookup, ByNameFindsTheFirstRowContainingTheUpperCasedText) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"mp4", L"MP4"},   {L"MP4", L"MP4"},   {L"mP4", L"MP4"}, {L"MPEG", L"MPEG"}, {L"mpg", L"MPG"},
      {L"rm", L"RMVB"},   {L"ts", L"TS"},     {L"m2t", L"M2T"}, {L"3gp", L"3GP"},   {L"", L"MP4"},
      {L"png", L"PNG"},   {L"jpg", L"JPG"},   {L"jpeg", L"JPEG"}, {L"mp3", L"MP3"}, {L"aif", L"AIFF"},
      {L"v", L"AVI"},     {L"m4a", L"M4A"},   {L"wav", L"WAV"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(FindOutputPresetByName(text).name, expected) << text;
  }
}

TEST(OutputPresetLookup, EveryFormatIsFoundByItsOwnExtensionExceptRm) {
  for (const OutputPreset& preset : GetOutputPresets()) {
    const std::wstring extension = ChangeCase(preset.name, true);
    const std::wstring expected = preset.name == L"RM" ? L"RMVB" : preset.name;
    EXPECT_EQ(FindOutputPresetByName(extension).name, expected) << extension;
  }
}

TEST(OutputPresetLookup, AMissYieldsAnEmptyPreset) {
  for (const std::wstring text : {L"xyz", L"mp4 ", L".mp4", L"MP44"}) {
    const OutputPreset missed = FindOutputPresetByName(text);
    EXPECT_TRUE(missed.name.empty()) << text;
    EXPECT_EQ(missed.formatId, 0) << text;
    EXPECT_EQ(missed.category, 0) << text;
    EXPECT_FALSE(missed.listed) << text;
    EXPECT_EQ(missed.optionCount, 0) << text;
    EXPECT_TRUE(missed.resolutions.empty() && missed.bitrates.empty()) << text;
  }
}

TEST(OutputPresetLookup, ByNameReturnsACopyWithItsOptions) {
  const OutputPreset mp3 = FindOutputPresetByName(L"mp3");
  EXPECT_EQ(mp3.formatId, 0);
  EXPECT_EQ(mp3.category, kPresetCategoryAudio);
  ASSERT_EQ(mp3.optionCount, 18);
  ASSERT_EQ(mp3.bitrates.size(), 18u);
  EXPECT_TRUE(mp3.resolutions.empty());
  EXPECT_EQ(mp3.bitrates.back().value, 320);  // the settings' default audio quality
  const OutputPreset& row = GetOutputPresets()[36];
  ASSERT_EQ(row.name, L"MP3");
  EXPECT_NE(mp3.bitrates.data(), row.bitrates.data());  // a copy, not a view into the table
}

TEST(OutputPresetLookup, ByTypeListsTheListedFormatsOfOneCategoryInTableOrder) {
  struct Case {
    int category;
    std::wstring name;
    std::vector<std::wstring> expected;
  };
  const Case cases[] = {
      {kPresetCategoryVideo, L"", {L"MP4", L"AVI", L"MKV", L"WMV", L"FLV", L"GIF", L"MOV", L"WTV"}},
      {kPresetCategoryAudio, L"", {L"MP3", L"WAV", L"OGG", L"FLAC", L"M4A"}},
      {kPresetCategoryImage, L"", {L"JPEG", L"JPG", L"PNG", L"BMP"}},
      {kPresetCategoryVideo, L"mkv", {L"MKV"}},
      {kPresetCategoryImage, L"Jpg", {L"JPG"}},   // exact, so JPEG is not kept
      {kPresetCategoryVideo, L"mp", {}},          // no substring match here
      {kPresetCategoryVideo, L"webm", {}},        // not listed
      {kPresetCategoryAudio, L"mp4", {}},         // another category
      {0, L"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOf(FindOutputPresetByType(c.category, c.name)), c.expected) << c.category << " " << c.name;
  }
}

TEST(OutputPresetCopy, CarriesTheHeaderAndOnlyTheValidOptions) {
  OutputPreset source;
  source.formatId = 5;
  source.name = L"M4A";
  source.category = kPresetCategoryAudio;
  source.listed = true;
  source.optionCount = 2;
  source.bitrates = {{5, L"8kbps", 8}, {5, L"16kbps", 16}, {5, L"stale", 99}};
  source.resolutions = {{0, L"stale", L"", 1, 1}};

  OutputPreset target = FindOutputPresetByName(L"mp4");
  CopyOutputPreset(target, source);
  EXPECT_EQ(target.formatId, 5);
  EXPECT_EQ(target.name, L"M4A");
  EXPECT_EQ(target.category, kPresetCategoryAudio);
  EXPECT_TRUE(target.listed);
  EXPECT_EQ(target.optionCount, 2);
  ASSERT_EQ(target.bitrates.size(), 2u);
  EXPECT_EQ(target.bitrates[1].text, L"16kbps");
  ASSERT_EQ(target.resolutions.size(), 1u);  // only the one entry there was
  EXPECT_EQ(target.resolutions[0].label, L"stale");

  CopyOutputPreset(target, target);
  EXPECT_EQ(target.bitrates.size(), 2u);
}

}  // namespace
