#include "engine/media/formats/container_formats.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/media/muxer/MCMuxerBase.h"
#include "foundation/globals/format_codec_tables.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

const std::map<std::string, std::string> kFormatAliases = {
    {"mpeg", "mpg"}, {"wma", "wmv"},     {"asf", "wmv"},    {"ts", "mpegts"},
    {"m2t", "mpegts"}, {"m2ts", "mpegts"}, {"mts", "mpegts"},
};

constexpr int kCommonVideoCodecs[] = {
    AV_CODEC_ID_VP8,   AV_CODEC_ID_VP9,  AV_CODEC_ID_H264,       AV_CODEC_ID_HEVC,
    AV_CODEC_ID_MPEG4, AV_CODEC_ID_FLV1, AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO,
};

// Names the muxer is asked to guess the format from: any stem, then the extension.
constexpr char kProbeStem[] = "1.";

std::vector<int> CodecsOf(const FormatCodecTable& table, const std::string& container) {
  const auto found = table.find(NormalizeFormatName(container.c_str()));
  return found == table.end() ? std::vector<int>() : found->second;
}

bool Holds(const FormatCodecTable& table, int codecId, const std::string& container) {
  const std::vector<int> codecs = CodecsOf(table, container);
  return std::find(codecs.begin(), codecs.end(), codecId) != codecs.end();
}

}  // namespace

std::string NormalizeFormatName(const char* name) {
  if (!name) return {};
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto alias = kFormatAliases.find(lower);
  return alias == kFormatAliases.end() ? lower : alias->second;
}

bool IsVideoCodecInFormat(int codecId, const std::string& container) {
  return Holds(g_formatVideoCodecs, codecId, container);
}

bool IsAudioCodecInFormat(int codecId, const std::string& container) {
  return Holds(g_formatAudioCodecs, codecId, container);
}

std::vector<int> GetFormatVideoCodecs(const std::string& container) {
  return CodecsOf(g_formatVideoCodecs, container);
}

std::vector<int> GetFormatAudioCodecs(const std::string& container) {
  return CodecsOf(g_formatAudioCodecs, container);
}

bool IsCommonVideoContainer(const std::string& extension) {
  MCMuxerBase muxer;
  if (muxer.InitOutputFmt((kProbeStem + extension).c_str(), nullptr) != 0) return false;
  int video = 0, audio = 0, textSubtitle = 0, bitmapSubtitle = 0;
  muxer.GetDefaultCodecIds(video, audio, textSubtitle, bitmapSubtitle);
  return std::find(std::begin(kCommonVideoCodecs), std::end(kCommonVideoCodecs), video) !=
         std::end(kCommonVideoCodecs);
}
