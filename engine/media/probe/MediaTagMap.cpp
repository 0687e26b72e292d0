#include "engine/media/probe/MediaTagMap.h"

#include <cctype>

#include "engine/media/util/mc_strings.h"
#include "engine/media/util/mc_text.h"

extern "C" {
#include <libavutil/dict.h>
}

namespace {

const std::wstring kArtistKey = L"ARTIST";
const std::wstring kAlbumKey = L"ALBUM";
const std::wstring kTitleKey = L"TITLE";
const std::wstring kGenreKey = L"GENRE";
const std::wstring kDateKey = L"DATE";
const std::wstring kWindowsMediaDateKey = L"WM/YEAR";
const std::wstring kId3DateKey = L"TYER";
const std::wstring kCommaListDelimiters = L",";

std::string UpperBytes(const char* text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::wstring DecodeTagValue(const char* value) {
  const std::string bytes(value);
  return IsAsciiOrNotUtf8(bytes) ? MCOemToWide(bytes) : MCUtf8ToWide(bytes);
}

}  // namespace

MediaTagMap::MediaTagMap(const AVDictionary* dict) { AddFromDict(dict, true); }

MediaTagMap::MediaTagMap(const AVDictionary* dict, const char* formatNames) {
  AddCommaList(formatNames);
  AddFromDict(dict, true);
}

std::wstring MediaTagMap::Get(const std::wstring& key, const std::wstring& fallback) const {
  const auto found = tags_.find(key);
  return found == tags_.end() ? fallback : found->second;
}

std::wstring MediaTagMap::DateKey() const {
  if (formatNames_.count(L"asf") || formatNames_.count(L"wma")) return kWindowsMediaDateKey;
  if (formatNames_.count(L"mp3")) return kId3DateKey;
  return kDateKey;
}

std::wstring MediaTagMap::GetArtist(const std::wstring& fallback) const { return Get(kArtistKey, fallback); }
std::wstring MediaTagMap::GetAlbum(const std::wstring& fallback) const { return Get(kAlbumKey, fallback); }
std::wstring MediaTagMap::GetTitle(const std::wstring& fallback) const { return Get(kTitleKey, fallback); }
std::wstring MediaTagMap::GetGenre(const std::wstring& fallback) const { return Get(kGenreKey, fallback); }
std::wstring MediaTagMap::GetDate(const std::wstring& fallback) const { return Get(DateKey(), fallback); }

void MediaTagMap::SetArtist(const std::wstring& value) { tags_[kArtistKey] = value; }
void MediaTagMap::SetAlbum(const std::wstring& value) { tags_[kAlbumKey] = value; }
void MediaTagMap::SetTitle(const std::wstring& value) { tags_[kTitleKey] = value; }
void MediaTagMap::SetGenre(const std::wstring& value) { tags_[kGenreKey] = value; }
void MediaTagMap::SetDate(const std::wstring& value) { tags_[DateKey()] = value; }

void MediaTagMap::AddFromDict(const AVDictionary* dict, bool overwrite) {
  if (!dict) return;
  const AVDictionaryEntry* entry = nullptr;
  while ((entry = av_dict_get(dict, "", entry, AV_DICT_IGNORE_SUFFIX))) {
    std::wstring& value = tags_[MCUtf8ToWide(UpperBytes(entry->key))];
    if (overwrite || value.empty()) value = DecodeTagValue(entry->value);
  }
}

void MediaTagMap::ToDict(AVDictionary** dict, bool utf8) const {
  if (!dict) return;
  for (const auto& [key, value] : tags_) {
    const std::string narrowKey = utf8 ? MCWideToUtf8(key) : MCWideToOem(key);
    const std::string narrowValue = utf8 ? MCWideToUtf8(value) : MCWideToOem(value);
    av_dict_set(dict, narrowKey.c_str(), narrowValue.c_str(), 0);
  }
}

void MediaTagMap::AddCommaList(const char* formatNames) {
  if (!formatNames) return;
  for (const std::wstring& name : MCSplitWString(MCUtf8ToWide(formatNames), kCommaListDelimiters)) {
    formatNames_[name] = name;
  }
}
