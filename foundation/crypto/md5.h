#pragma once
// The MD5 message digest (RFC 1321) over a buffer, a C string or a file. Stateless; any thread
// may call them.
#include <cstddef>
#include <string>

inline constexpr std::size_t kMd5DigestSize = 16;
inline constexpr std::size_t kMd5HexBufferSize = 260;

void Md5Digest(const void* bytes, std::size_t length, unsigned char digest[kMd5DigestSize]);
// The digest of the string's bytes, terminator excluded.
void Md5String(const char* text, unsigned char digest[kMd5DigestSize]);
// The digest of the file's content. A file that cannot be opened or read gives false and an
// all-zero digest, so callers never compare stale bytes.
bool MD5File(const std::wstring& path, unsigned char digest[kMd5DigestSize]);
// Clears `out` and writes two hexadecimal digits per digest byte (32 characters).
void Md5ToHex(const unsigned char digest[kMd5DigestSize], char out[kMd5HexBufferSize], bool lower);
// Checks the digests of RFC 1321's test strings; true when all match.
bool Md5TestSuite();
