#include <gtest/gtest.h>

#include "engine/media/probe/MediaFileInfo.h"

extern "C" {
#include <libavutil/dict.h>
}

namespace {

struct Dict {
  Dict(std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (const auto& [key, value] : entries) av_dict_set(&dict, key, value, 0);
  }
  ~Dict() { av_dict_free(&dict); }
  AVDictionary* dict = nullptr;
};

TEST(MediaTagMap, StreamTagsReplaceContainerTagsUnderUpperCaseKeys) {
  Dict container{{"artist", "Container"}, {"title", "Clip"}};
  Dict stream{{"ARTIST", "Stream"}};
  MediaTagMap tags(container.dict, "mov,mp4");
  tags.AddFromDict(stream.dict, true);
  EXPECT_EQ(tags.Tags(), (MediaTagMap::TextMap{{L"ARTIST", L"Stream"}, {L"TITLE", L"Clip"}}));
  EXPECT_EQ(tags.FormatNames(), (MediaTagMap::TextMap{{L"mov", L"mov"}, {L"mp4", L"mp4"}}));

  Dict later{{"artist", "Later"}, {"genre", "Rock"}, {"album", ""}};
  tags.AddFromDict(later.dict, false);  // fills only what is missing or empty
  EXPECT_EQ(tags.GetArtist(), L"Stream");
  EXPECT_EQ(tags.GetGenre(), L"Rock");
  Dict album{{"ALBUM", "Filled"}};
  tags.AddFromDict(album.dict, false);
  EXPECT_EQ(tags.GetAlbum(), L"Filled");
  tags.AddFromDict(nullptr, true);
}

TEST(MediaTagMap, DecodesUtf8AndOtherBytes) {
  Dict dict{{"title", "\xE5\xBD\x95\xE5\xB1\x8F"}, {"artist", "\xC4\xE3\xBA\xC3"}, {"album", "Plain"}};
  MediaTagMap tags(dict.dict);
  EXPECT_EQ(tags.GetTitle(), L"\u5f55\u5c4f");
  EXPECT_EQ(tags.GetAlbum(), L"Plain");
  // Bytes that are not UTF-8 go through the OEM code page, which is UTF-8 on this system: the
  // broken sequences become replacement characters instead of being lost or misread.
  const std::wstring artist = tags.GetArtist();
  EXPECT_FALSE(artist.empty());
  EXPECT_EQ(artist.find_first_not_of(L'\ufffd'), std::wstring::npos);
}

TEST(MediaTagMap, DateKeyFollowsTheContainer) {
  const std::pair<const char*, std::wstring> cases[] = {
      {"asf", L"WM/YEAR"}, {"wma", L"WM/YEAR"}, {"mp3", L"TYER"}, {"mov,mp4,m4a", L"DATE"}, {nullptr, L"DATE"},
  };
  for (const auto& [formats, key] : cases) {
    MediaTagMap tags(nullptr, formats);
    EXPECT_EQ(tags.GetDate(L"none"), L"none");
    tags.SetDate(L"2024");
    EXPECT_EQ(tags.GetDate(), L"2024");
    EXPECT_EQ(tags.Tags().count(key), 1u) << (formats ? formats : "null");
  }
}

TEST(MediaTagMap, WritesTagsBackToADictionary) {
  MediaTagMap tags;
  tags.SetTitle(L"\u5f55\u5c4f");
  tags.SetArtist(L"A");
  tags.SetAlbum(L"B");
  tags.SetGenre(L"C");
  for (bool utf8 : {true, false}) {
    AVDictionary* dict = nullptr;
    tags.ToDict(&dict, utf8);
    EXPECT_EQ(av_dict_count(dict), 4);
    EXPECT_STREQ(av_dict_get(dict, "TITLE", nullptr, AV_DICT_MATCH_CASE)->value, "\xE5\xBD\x95\xE5\xB1\x8F");
    EXPECT_EQ(MediaTagMap(dict).Tags(), tags.Tags());
    av_dict_free(&dict);
  }
}

TEST(MediaFileChecks, ExtensionsAgainstFormats) {
  struct Case {
    std::wstring path;
    std::vector<std::wstring> formats;
    bool matches;
  };
  const Case cases[] = {
      {L"/v/clip.mp4", {L"mov", L"mp4", L"m4a"}, true},
      {L"/v/CLIP.MP4", {L"mov", L"mp4", L"m4a"}, true},
      {L"/v/ring.m4r", {L"mov", L"mp4", L"m4a"}, true},
      {L"/v/song.wma", {L"asf"}, true},
      {L"/v/s.aifc", {L"aiff"}, true},
      {L"/v/s.mp2", {L"mp3"}, true},
      {L"/v/clip.avi", {L"mov", L"mp4"}, false},
      {L"/v/clip", {L"mov"}, false},
  };
  for (const auto& c : cases) {
    MediaFileInfo info;
    info.path = c.path;
    info.formatNames = c.formats;
    EXPECT_EQ(info.ExtensionMatchesFormat(), c.matches) << c.path;
  }

  const std::pair<std::wstring, bool> tagCases[] = {
      {L"a.mp3", true}, {L"a.ac3", false}, {L"a.MP2", false}, {L"a.amr", false}, {L"noext", false}, {L"a.mkv", true},
  };
  for (const auto& [path, supports] : tagCases) EXPECT_EQ(SupportsTags(path), supports) << path;

  const std::pair<std::wstring, bool> wavAacCases[] = {
      {L"a.wav", false}, {L"a.aac", false}, {L"a.WAV", true}, {L"a.mp3", true}, {L"a", true},
  };
  for (const auto& [path, notWavOrAac] : wavAacCases) EXPECT_EQ(IsNotWavOrAacFile(path), notWavOrAac) << path;
}

}  // namespace
