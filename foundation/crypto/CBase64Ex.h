#pragma once
// Base64 (RFC 4648 alphabet, '=' padding, no line breaks) between bytes, wide text and files.
// Failures return an empty text or false and leave an error text. Not thread-safe: one owner
// thread uses an object.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/errors/CStrBuf.h"

class CBase64Ex {
 public:
  CBase64Ex() = default;
  virtual ~CBase64Ex() = default;

  std::wstring EncodeToWide(const void* bytes, std::size_t length);
  // Encodes the text's UTF-8 bytes.
  std::wstring EncodeString(const std::wstring& text);
  // Decodes and reads the bytes as UTF-8. Line breaks are skipped; any other character outside
  // the alphabet makes the result empty and sets the error text.
  std::wstring DecodeToWide(const char* base64, std::size_t length);
  std::wstring DecodeString(const std::wstring& base64);
  // The Base64 text of the file's content; empty with an error text when it cannot be read.
  std::wstring FileToBase64(const std::wstring& path);
  // Writes the decoded bytes to the file; false with an error text when that fails.
  bool Base64ToFile(const std::wstring& base64, const std::wstring& path);
  const wchar_t* GetErrStr() const { return m_err.Get(); }

 private:
  bool Decode(std::string_view base64, std::vector<unsigned char>& bytes);

  CStrBuf m_err;
};
