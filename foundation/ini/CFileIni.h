#pragma once
// Base of the program's INI files: one file, one current section, typed values read and written
// through the profile functions. Every value is text in the file; numbers are written with '.'
// as the decimal point whatever the process locale says.
// Threading: one object is used by one thread at a time; different objects (also on one file) may
// be used from different threads, since the profile functions serialise their file access.
#include <cstdint>
#include <string>
#include <vector>

class CFileIni {
 public:
  CFileIni() = default;
  virtual ~CFileIni() = default;

  // Binds the file; a missing file is created empty, marked as UTF-16LE, so that everything
  // written to it later is UTF-16LE.
  void SetFile(const wchar_t* path);
  void SetSection(const wchar_t* section);
  const wchar_t* GetFile() const { return m_file.c_str(); }
  const wchar_t* GetSection() const { return m_section.c_str(); }
  void SetExtra(const wchar_t* extra);
  const wchar_t* GetExtra() const { return m_extra.c_str(); }

  // Reads return the default when the key is missing or its text is empty.
  // Stops at 259 characters.
  std::wstring GetString(const std::wstring& key, const std::wstring& defaultValue) const;
  // The value at its full length, for texts such as folder or device names that a cut would
  // silently send elsewhere.
  std::wstring GetWholeString(const std::wstring& key, const std::wstring& defaultValue) const;
  int GetIntValue(const std::wstring& key, int defaultValue) const;
  int GetInt(const std::wstring& key, int defaultValue) const;
  std::int64_t GetInt64(const std::wstring& key, std::int64_t defaultValue) const;
  bool GetBool(const std::wstring& key, bool defaultValue) const;
  float GetFloat(const std::wstring& key, float defaultValue) const;
  double GetAudioQuality(double defaultValue) const;
  // The text cut at the delimiter; every piece trimmed and kept, also an empty one. A missing or
  // empty value gives an empty list.
  std::vector<std::wstring> GetList(const std::wstring& key, const wchar_t* delimiter) const;

  // Writes return whether the file was written.
  bool SetString(const std::wstring& key, const std::wstring& text);
  bool SetString(const std::wstring& key, const wchar_t* text);
  bool SetInt(const std::wstring& key, int value);
  bool SetInt64(const std::wstring& key, std::int64_t value);
  bool SetBool(const std::wstring& key, bool value);
  bool SetEnable(bool value);
  bool SetFloat(const std::wstring& key, float value);
  bool SetAudioQuality(double value);
  // Items joined by ","; empty items before the first non-empty one are left out.
  bool SetList(const std::wstring& key, const std::vector<std::wstring>& items);

 private:
  std::wstring m_file;
  std::wstring m_section;
  std::wstring m_extra;
};
