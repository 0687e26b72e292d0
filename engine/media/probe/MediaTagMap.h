#pragma once
// A media file's tags (upper-case keys) and its container's format names, as read from and
// written to FFmpeg dictionaries.
// Threading: a plain value; one thread at a time.
#include <map>
#include <string>

struct AVDictionary;

class MediaTagMap {
 public:
  using TextMap = std::map<std::wstring, std::wstring>;

  MediaTagMap() = default;
  // The dictionary's entries (when it is not null), replacing equal keys.
  explicit MediaTagMap(const AVDictionary* dict);
  // The comma-separated UTF-8 format names first, then the dictionary.
  MediaTagMap(const AVDictionary* dict, const char* formatNames);

  std::wstring GetArtist(const std::wstring& fallback = {}) const;
  std::wstring GetAlbum(const std::wstring& fallback = {}) const;
  std::wstring GetTitle(const std::wstring& fallback = {}) const;
  std::wstring GetGenre(const std::wstring& fallback = {}) const;
  // The date lives under the key the container uses for it ("WM/YEAR", "TYER" or "DATE").
  std::wstring GetDate(const std::wstring& fallback = {}) const;
  void SetArtist(const std::wstring& value);
  void SetAlbum(const std::wstring& value);
  void SetTitle(const std::wstring& value);
  void SetGenre(const std::wstring& value);
  void SetDate(const std::wstring& value);

  // Keys are upper-cased; values are read as UTF-8 when they are well-formed UTF-8 beyond ASCII,
  // else in the OEM code page. Without `overwrite` only absent or empty values are set.
  void AddFromDict(const AVDictionary* dict, bool overwrite);
  // Every tag into the dictionary, in UTF-8 or in the OEM code page.
  void ToDict(AVDictionary** dict, bool utf8) const;
  void AddCommaList(const char* formatNames);

  const TextMap& Tags() const { return tags_; }
  const TextMap& FormatNames() const { return formatNames_; }

  bool operator==(const MediaTagMap&) const = default;

 private:
  std::wstring Get(const std::wstring& key, const std::wstring& fallback) const;
  std::wstring DateKey() const;

  TextMap tags_;
  TextMap formatNames_;
};
