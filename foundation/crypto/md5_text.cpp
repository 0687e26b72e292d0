#include "foundation/crypto/md5_text.h"

#include "foundation/crypto/md5.h"
#include "foundation/text/text_convert.h"

std::string Md5HexOfBuffer(const void* bytes, std::size_t length, bool lower) {
  unsigned char digest[kMd5DigestSize];
  char hex[kMd5HexBufferSize];
  Md5Digest(bytes, length, digest);
  Md5ToHex(digest, hex, lower);
  return hex;
}

std::string Md5HexOfText(const char* text, bool lower) {
  unsigned char digest[kMd5DigestSize];
  char hex[kMd5HexBufferSize];
  Md5String(text, digest);
  Md5ToHex(digest, hex, lower);
  return hex;
}

std::wstring Md5HexOfWide(const std::wstring& text, bool lower) {
  const std::string bytes = OemStr(text);
  return AnsiToWideStr(Md5HexOfBuffer(bytes.data(), bytes.size(), lower));
}
