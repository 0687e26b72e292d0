#include "foundation/crypto/md5.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "foundation/text/text_convert.h"

namespace {

constexpr std::size_t kBlockSize = 64;
constexpr std::size_t kFileChunk = 1024;

constexpr std::uint32_t kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// T[i] = floor(|sin(i + 1)| * 2^32), as the standard defines its constants.
const std::uint32_t* SineTable() {
  static const auto table = [] {
    struct Table {
      std::uint32_t t[64];
    } result{};
    for (int i = 0; i < 64; ++i)
      result.t[i] = static_cast<std::uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
    return result;
  }();
  return table.t;
}

std::uint32_t RotateLeft(std::uint32_t v, std::uint32_t n) { return (v << n) | (v >> (32 - n)); }

class Md5Context {
 public:
  void Update(const unsigned char* data, std::size_t length) {
    std::size_t used = static_cast<std::size_t>((m_bitCount / 8) % kBlockSize);
    m_bitCount += static_cast<std::uint64_t>(length) * 8;
    while (length > 0) {
      const std::size_t take = std::min(length, kBlockSize - used);
      std::memcpy(m_buffer + used, data, take);
      used += take;
      data += take;
      length -= take;
      if (used == kBlockSize) {
        Transform(m_buffer);
        used = 0;
      }
    }
  }

  void Final(unsigned char digest[kMd5DigestSize]) {
    unsigned char length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(m_bitCount >> (8 * i));
    const std::size_t used = static_cast<std::size_t>((m_bitCount / 8) % kBlockSize);
    const std::size_t padding = used < 56 ? 56 - used : 120 - used;
    static const unsigned char kPadding[kBlockSize] = {0x80};
    Update(kPadding, padding);
    Update(length, sizeof length);
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<unsigned char>(m_state[i / 4] >> (8 * (i % 4)));
  }

 private:
  void Transform(const unsigned char block[kBlockSize]) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
      x[i] = static_cast<std::uint32_t>(block[i * 4]) | (static_cast<std::uint32_t>(block[i * 4 + 1]) << 8) |
             (static_cast<std::uint32_t>(block[i * 4 + 2]) << 16) | (static_cast<std::uint32_t>(block[i * 4 + 3]) << 24);
    const std::uint32_t* t = SineTable();
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
      const int round = i / 16;
      std::uint32_t f;
      int k;
      switch (round) {
        case 0: f = (b & c) | (~b & d); k = i; break;
        case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; k = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); k = (7 * i) % 16; break;
      }
      const std::uint32_t next = b + RotateLeft(a + f + x[k] + t[i], kShifts[round][i % 4]);
      a = d;
      d = c;
      c = b;
      b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
  }

  std::uint32_t m_state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::uint64_t m_bitCount = 0;
  unsigned char m_buffer[kBlockSize] = {};
};

}  // namespace

void Md5Digest(const void* bytes, std::size_t length, unsigned char digest[kMd5DigestSize]) {
  Md5Context context;
  context.Update(static_cast<const unsigned char*>(bytes), length);
  context.Final(digest);
}

void Md5String(const char* text, unsigned char digest[kMd5DigestSize]) {
  Md5Digest(text, text ? std::strlen(text) : 0, digest);
}

bool MD5File(const std::wstring& path, unsigned char digest[kMd5DigestSize]) {
  std::memset(digest, 0, kMd5DigestSize);
  std::ifstream file(WideToUtf8Str(path), std::ios::binary);
  if (!file) return false;
  Md5Context context;
  char chunk[kFileChunk];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
    context.Update(reinterpret_cast<const unsigned char*>(chunk), static_cast<std::size_t>(file.gcount()));
  if (file.bad()) return false;
  context.Final(digest);
  return true;
}

void Md5ToHex(const unsigned char digest[kMd5DigestSize], char out[kMd5HexBufferSize], bool lower) {
  std::memset(out, 0, kMd5HexBufferSize);
  const char* format = lower ? "%02x" : "%02X";
  for (std::size_t i = 0; i < kMd5DigestSize; ++i) std::snprintf(out + 2 * i, 3, format, digest[i]);
}

bool Md5TestSuite() {
  static const char* const kSuite[][2] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& entry : kSuite) {
    unsigned char digest[kMd5DigestSize];
    char hex[kMd5HexBufferSize];
    Md5String(entry[0], digest);
    Md5ToHex(digest, hex, true);
    if (std::strcmp(hex, entry[1]) != 0) return false;
  }
  return true;
}
