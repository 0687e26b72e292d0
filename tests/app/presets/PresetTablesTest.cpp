#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/presets/output_presets.h"
#include "app/presets/quality_presets.h"
#include "app/presets/video_presets.h"

namespace {

std::vector<int> SizeIdsOf(const std::wstring& name) {
  std::vector<int> ids;
  for (const OutputPresetEntry& entry : FindOutputPresetByName(name).resolutions) ids.push_back(entry.id);
  return ids;
}

std::vector<double> OptionValuesOf(const std::wstring& name) {
  std::vector<double> values;
  for (const OutputPresetOption& option : FindOutputPresetByName(name).bitrates) values.push_back(option.value);
  return values;
}

TEST(OutputPresetTable, HoldsFiftySixFormatsWithConsistentRows) {
  const std::vector<OutputPreset>& presets = GetOutputPresets();
  ASSERT_EQ(presets.size(), 56u);
  EXPECT_EQ(&presets, &GetOutputPresets());
  std::set<int> ids;
  int perCategory[3] = {};
  for (const OutputPreset& preset : presets) {
    EXPECT_TRUE(ids.insert(preset.formatId).second) << preset.formatId;
    switch (preset.category) {
      case kPresetCategoryVideo:
        ++perCategory[0];
        EXPECT_TRUE(preset.formatId >= 101 && preset.formatId <= 132) << preset.name;
        EXPECT_EQ(preset.resolutions.size(), static_cast<size_t>(preset.optionCount)) << preset.name;
        EXPECT_TRUE(preset.bitrates.empty()) << preset.name;
        break;
      case kPresetCategoryImage:
        ++perCategory[1];
        EXPECT_TRUE(preset.formatId >= 501 && preset.formatId <= 504) << preset.name;
        EXPECT_EQ(preset.optionCount, 0) << preset.name;
        break;
      case kPresetCategoryAudio:
        ++perCategory[2];
        EXPECT_TRUE(preset.formatId >= 0 && preset.formatId <= 19) << preset.name;
        EXPECT_EQ(preset.bitrates.size(), static_cast<size_t>(preset.optionCount)) << preset.name;
        EXPECT_TRUE(preset.resolutions.empty()) << preset.name;
        for (const OutputPresetOption& option : preset.bitrates) EXPECT_EQ(option.formatId, preset.formatId) << preset.name;
        break;
      default:
        ADD_FAILURE() << preset.name << " has category " << preset.category;
    }
  }
  EXPECT_EQ(perCategory[0], 32);
  EXPECT_EQ(perCategory[1], 4);
  EXPECT_EQ(perCategory[2], 20);
}

TEST(OutputPresetTable, PinnedRows) {
  const std::vector<OutputPreset>& presets = GetOutputPresets();
  EXPECT_EQ(presets[0].name, L"MP4");
  EXPECT_EQ(presets[0].formatId, 101);
  EXPECT_EQ(presets[26].name, L"RMVB");
  EXPECT_EQ(presets[27].name, L"RM");
  EXPECT_EQ(presets[55].name, L"MKA");
  EXPECT_EQ(presets[55].formatId, 19);

  EXPECT_EQ(SizeIdsOf(L"mp4"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(SizeIdsOf(L"gif"), (std::vector<int>{0, 1, 2, 3, 4, 5}));  // no 4K
  EXPECT_EQ(SizeIdsOf(L"vob"), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(SizeIdsOf(L"webm"), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(SizeIdsOf(L"3gp"), (std::vector<int>{7, 9}));
  EXPECT_TRUE(SizeIdsOf(L"kux").empty());

  const std::vector<OutputPresetEntry>& sizes = FindOutputPresetByName(L"mp4").resolutions;
  EXPECT_EQ(sizes[0].label, L"同源文件");
  EXPECT_EQ(sizes[0].sizeText, L"自动");
  EXPECT_EQ(sizes[0].width, -1);
  EXPECT_EQ(sizes[2].sizeText, L"1920x720");  // 720p is 1920 wide here
  EXPECT_EQ(sizes[2].width, 1920);
  EXPECT_EQ(sizes[2].height, 720);
  EXPECT_EQ(sizes[6].label, L"4K");
  EXPECT_EQ(sizes[6].width, 4096);
  EXPECT_EQ(FindOutputPresetByName(L"3gp").resolutions[1].label, L"低质量");

  EXPECT_EQ(OptionValuesOf(L"ogg"), (std::vector<double>{2, 4, 6, 8, 10}));
  EXPECT_EQ(OptionValuesOf(L"flac"), (std::vector<double>{2, 4, 6, 8, 12}));
  EXPECT_EQ(OptionValuesOf(L"amr"), (std::vector<double>{4.75, 5.15, 5.9, 6.7, 7.4, 7.95, 10.2, 12.2}));
  EXPECT_EQ(OptionValuesOf(L"m4a"), (std::vector<double>{8, 16, 24, 32, 40, 48, 56, 64, 128, 192, 256, 320}));
  EXPECT_EQ(OptionValuesOf(L"mp3").size(), 18u);
  EXPECT_EQ(OptionValuesOf(L"ac3").size(), 17u);
  EXPECT_EQ(OptionValuesOf(L"ac3").back(), 512);
  EXPECT_EQ(OptionValuesOf(L"wma").size(), 12u);
  EXPECT_TRUE(OptionValuesOf(L"aac").empty());

  const OutputPreset flac = FindOutputPresetByName(L"flac");
  EXPECT_EQ(flac.bitrates[0].text, L"1");
  EXPECT_EQ(flac.bitrates[4].text, L"5");
  EXPECT_EQ(FindOutputPresetByName(L"amr").bitrates[2].text, L"5.90kbps");
  EXPECT_EQ(FindOutputPresetByName(L"mp3").bitrates[8].text, L"80kbps");
  const OutputPreset wav = FindOutputPresetByName(L"wav");
  ASSERT_EQ(wav.optionCount, 1);
  EXPECT_EQ(wav.bitrates[0].text, L"无可设置选项");
  EXPECT_EQ(wav.bitrates[0].value, 0);
}

TEST(QualityPresets, TableAndLookupByKeyOrShownText) {
  const std::vector<QualityPreset>& presets = GetQualityPresets();
  ASSERT_EQ(presets.size(), 5u);
  const wchar_t* keys[] = {L"NoLoss", L"LowLoss", L"High", L"Normal", L"Low"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(presets[i].index, i);
    EXPECT_EQ(presets[i].key, keys[i]);
    EXPECT_EQ(presets[i].level, 5 - i);
  }
  EXPECT_EQ(presets[0].id, L"original_painting");
  EXPECT_EQ(presets[4].displayText, L"流畅");

  const QualityPreset byKey = FindQualityPreset(L"High");
  const QualityPreset byText = FindQualityPreset(L"高清（推荐）");
  EXPECT_EQ(byKey.index, 2);
  EXPECT_EQ(byKey.id, L"hd");
  EXPECT_EQ(byKey.level, 3);
  EXPECT_EQ(byText.key, byKey.key);
  EXPECT_EQ(byText.index, byKey.index);
  EXPECT_EQ(FindQualityPreset(L"Low").level, 1);  // exact, so "Low" is not "LowLoss"

  for (const std::wstring text : {L"high", L"", L"hd", L"高清"}) {
    const QualityPreset missed = FindQualityPreset(text);
    EXPECT_TRUE(missed.key.empty() && missed.displayText.empty() && missed.id.empty()) << text;
    EXPECT_EQ(missed.level, 0) << text;
  }
}

TEST(VideoPresets, FrameRatesAndResolutions) {
  const FrameRatePresets& rates = GetFrameRatePresets();
  std::vector<int> fps;
  for (const auto& [value, text] : rates) fps.push_back(value);
  EXPECT_EQ(fps, (std::vector<int>{5, 10, 15, 20, 25, 30, 60, 120}));
  EXPECT_EQ(rates.at(25), L"25fps（推荐）");
  EXPECT_EQ(rates.at(120), L"120fps（高性能）");

  const ResolutionPresets& sizes = GetResolutionPresets();
  ASSERT_EQ(sizes.size(), 10u);
  EXPECT_EQ(sizes.begin()->first, -1);
  for (const auto& [id, preset] : sizes) EXPECT_EQ(preset.id, id);
  const ResolutionPreset& adaptive = sizes.at(-1);
  EXPECT_EQ(adaptive.width, -1);
  EXPECT_EQ(adaptive.height, -1);
  EXPECT_EQ(adaptive.key, L"self_adaptation");
  const ResolutionPreset& half = sizes.at(0);
  EXPECT_FLOAT_EQ(half.scale, 0.5f);
  EXPECT_EQ(half.key, L"1/2self_adaptation");
  EXPECT_EQ(sizes.at(2).width, 680);  // not 640
  EXPECT_EQ(sizes.at(2).height, 480);
  EXPECT_EQ(sizes.at(8).displayText, L"2560x1440");
  EXPECT_EQ(sizes.at(8).height, 1440);
}

}  // namespace
