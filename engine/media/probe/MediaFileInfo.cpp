#include "engine/media/probe/MediaFileInfo.h"

#include <algorithm>
#include <cwctype>
#include <map>

#include "engine/media/util/mc_paths.h"

extern "C" {
#include <libavutil/mathematics.h>
}

namespace {

// Extensions whose files FFmpeg names by another format.
const std::map<std::wstring, std::wstring> kExtensionFormats = {
    {L"m4r", L"m4a"}, {L"wma", L"asf"}, {L"aifc", L"aiff"}, {L"mp2", L"mp3"}};
const std::wstring kUntaggedExtensions[] = {L"ac3", L"mp2", L"amr"};
const std::wstring kWavExtension = L"wav";
const std::wstring kAacExtension = L"aac";
constexpr AVRational kTimestampMsBase = {1, 1000};

std::wstring LowerExtension(const std::wstring& path) {
  std::wstring extension = MCGetFileExtW(path);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return extension;
}

}  // namespace

bool MediaFileInfo::ExtensionMatchesFormat() const {
  std::wstring extension = LowerExtension(path);
  if (const auto alias = kExtensionFormats.find(extension); alias != kExtensionFormats.end()) {
    extension = alias->second;
  }
  return std::find(formatNames.begin(), formatNames.end(), extension) != formatNames.end();
}

std::int64_t MCTimestampToMs(const MediaFileInfo& info, std::int64_t timestamp, int streamFlag) {
  const AVRational timeBase = streamFlag < 0 ? info.audio.timeBase : info.video.timeBase;
  return av_rescale_q(timestamp, timeBase, kTimestampMsBase);
}

bool SupportsTags(const std::wstring& path) {
  const std::wstring extension = LowerExtension(path);
  if (extension.empty()) return false;
  return std::find(std::begin(kUntaggedExtensions), std::end(kUntaggedExtensions), extension) ==
         std::end(kUntaggedExtensions);
}

bool IsNotWavOrAacFile(const std::wstring& path) {
  const std::wstring extension = MCGetFileExtW(path);
  return extension != kWavExtension && extension != kAacExtension;
}
