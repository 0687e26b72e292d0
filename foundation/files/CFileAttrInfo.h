#pragma once
// A snapshot of one file's times (local time), size and path, taken by Load. One thread at a time.
#include <cstdint>
#include <string>

#include "platform/win32/shell/find_files.h"

class CFileAttrInfo {
 public:
  enum TimeKind { kCreationTime = 0, kLastAccessTime = 1, kLastWriteTime = 2 };

  CFileAttrInfo() = default;
  explicit CFileAttrInfo(const std::wstring& path);

  // False when the file is not found; times and size then keep their previous values.
  bool Load(const std::wstring& path);
  void ConvertTimes();
  SYSTEMTIME GetTime(int which) const;
  std::uint64_t GetSize() const { return size_; }
  const std::wstring& GetPath() const { return path_; }
  std::wstring GetDir() const;
  std::wstring GetTitle() const;
  std::wstring GetExt() const;
  // Linux executables carry no version resource: always empty.
  std::wstring GetFileVersion() const;
  // The size in B, KB, MB, GB or TB with up to six significant digits, such as "1.5KB".
  std::wstring GetSizeText() const;
  // The chosen parts of a time, each followed by the separator, the last separator removed.
  std::wstring FormatTime(int which, const std::wstring& separator, bool year, bool month, bool day, bool hour,
                          bool minute, bool second) const;

 private:
  SYSTEMTIME creation_{};
  SYSTEMTIME lastAccess_{};
  SYSTEMTIME lastWrite_{};
  std::uint64_t size_ = 0;
  std::wstring path_;
  WIN32_FIND_DATAW findData_{};
};
