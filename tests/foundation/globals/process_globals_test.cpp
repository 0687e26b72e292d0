#include "foundation/globals/format_codec_tables.h"
#include "foundation/globals/process_globals.h"
#include "foundation/globals/screen_grabber.h"

#include <gtest/gtest.h>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

bool Holds(const FormatCodecTable& table, const char* container, AVCodecID id) {
  const auto row = table.find(container);
  return row != table.end() && std::find(row->second.begin(), row->second.end(), id) != row->second.end();
}

TEST(FormatCodecTables, EveryIdIsACodecOfTheLinkedLibrary) {
  EXPECT_EQ(g_formatVideoCodecs.size(), 16u);
  EXPECT_EQ(g_formatAudioCodecs.size(), 14u);
  for (const auto* table : {&g_formatVideoCodecs, &g_formatAudioCodecs}) {
    for (const auto& [container, ids] : *table) {
      EXPECT_FALSE(ids.empty()) << container;
      for (int id : ids) EXPECT_NE(avcodec_descriptor_get(static_cast<AVCodecID>(id)), nullptr) << container << " " << id;
    }
  }
  for (const char* container : {"webm", "mkv", "mov", "mp4"})
    EXPECT_TRUE(Holds(g_formatVideoCodecs, container, AV_CODEC_ID_AV1)) << container;
  EXPECT_EQ(g_formatVideoCodecs.at("webm").front(), AV_CODEC_ID_VP9);
  EXPECT_TRUE(Holds(g_formatAudioCodecs, "webm", AV_CODEC_ID_OPUS));
  EXPECT_EQ(g_formatAudioCodecs.count("vob"), 0u);
  EXPECT_EQ(g_formatAudioCodecs.count("mxf"), 0u);
}

TEST(ProcessGlobals, StartValues) {
  EXPECT_EQ(CurrentThemeName, L"default");
  EXPECT_EQ(g_webDialogSizes.size(), 4u);
  EXPECT_EQ(g_webDialogSizes.at(10).width, 568);
  EXPECT_EQ(g_webDialogSizes.at(10).height, 622);
  EXPECT_EQ(g_mediaInfoLoadError, L"Unable to load MediaInfo.dll");
  EXPECT_EQ(g_wholeScreenCapture.Capture(), nullptr);  // nothing prepared yet
}

}  // namespace
