#include "engine/media/mediainfo/mediainfo_queries.h"

#include <charconv>
#include <cwchar>

#include "engine/media/mediainfo/mediainfo_library.h"
#include "engine/media/mediainfo/MediaInfoPathScope.h"
#include "engine/media/util/mc_text.h"

namespace {

constexpr wchar_t kLibraryMissingText[] = L"Unable to load MediaInfo.dll";
constexpr wchar_t kDurationParameter[] = L"Duration/String3";
constexpr wchar_t kBitRateParameter[] = L"BitRate";
constexpr double kBitsPerKilobit = 1000.0;
constexpr double kSecondsPerHour = 60 * 60;
constexpr double kSecondsPerMinute = 60;

// One parameter of the first stream of a kind, with a handle opened and closed for the query.
std::wstring ReadParameter(const std::wstring& path, MediaInfoApi::StreamKind kind, const wchar_t* parameter) {
  const MediaInfoApi* api = LoadMediaInfo();
  if (!api) return kLibraryMissingText;
  const MediaInfoPathScope paths;
  void* handle = api->New();
  if (!handle) return {};
  api->Open(handle, path.c_str());
  const wchar_t* value = api->Get(handle, kind, 0, parameter, MediaInfoApi::kText, MediaInfoApi::kName);
  std::wstring text = value ? value : L"";
  api->Close(handle);
  api->Delete(handle);
  return text;
}

// The number at the start of the text, as the C library's wide atof reads it but with '.' as the
// decimal point whatever the locale says; 0 when there is none.
double LeadingNumber(const std::wstring& text) {
  std::string narrow;
  for (wchar_t c : text) {
    if (c > 0x7F) break;
    narrow.push_back(static_cast<char>(c));
  }
  const char* first = narrow.c_str();
  while (*first == ' ' || *first == '\t') ++first;
  if (*first == '+') ++first;
  double value = 0.0;
  std::from_chars(first, narrow.c_str() + narrow.size(), value);
  return value;
}

long long ReadBitRate(const std::wstring& path, MediaInfoApi::StreamKind kind) {
  return std::wcstoll(ReadParameter(path, kind, kBitRateParameter).c_str(), nullptr, 10);
}

}  // namespace

double MediaInfoGetDuration(const std::wstring& path) {
  return ParseDurationText(ReadParameter(path, MediaInfoApi::kGeneral, kDurationParameter));
}

double MediaInfoGetDuration(const char* utf8Path) {
  return utf8Path ? MediaInfoGetDuration(MCUtf8ToWide(utf8Path)) : 0.0;
}

double MediaInfoGetAudioBitRate(const std::wstring& path) {
  return static_cast<double>(ReadBitRate(path, MediaInfoApi::kAudio)) / kBitsPerKilobit;
}

int MediaInfoGetVideoBitRate(const std::wstring& path) {
  return static_cast<int>(ReadBitRate(path, MediaInfoApi::kVideo) / static_cast<long long>(kBitsPerKilobit));
}

double ParseDurationText(const std::wstring& text) {
  const auto firstColon = text.find(L':');
  if (firstColon == std::wstring::npos) return 0.0;
  const std::wstring rest = text.substr(firstColon + 1);
  const auto secondColon = rest.find(L':');
  const double hours = LeadingNumber(text.substr(0, firstColon));
  const double minutes = LeadingNumber(rest.substr(0, secondColon));
  const double seconds = secondColon == std::wstring::npos ? 0.0 : LeadingNumber(rest.substr(secondColon + 1));
  return hours * kSecondsPerHour + minutes * kSecondsPerMinute + seconds;
}
