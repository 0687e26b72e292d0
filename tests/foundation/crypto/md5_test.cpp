#include "foundation/crypto/md5.h"
#include "foundation/crypto/md5_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(Md5, MatchesTheStandardSuite) {
  EXPECT_TRUE(Md5TestSuite());
  EXPECT_EQ(Md5HexOfText("abc", true), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5HexOfText("abc", false), "900150983CD24FB0D6963F7D28E17F72");
  const std::string utf8Hex = Md5HexOfText("\xE6\x8F\x90\xE7\xA4\xBA", true);
  EXPECT_EQ(Md5HexOfWide(L"\u63D0\u793A", true), std::wstring(utf8Hex.begin(), utf8Hex.end()));
}

TEST(Md5, BlockBoundariesAndFiles) {
  // Lengths around the 56- and 64-byte padding limits, compared with the chunked file digest.
  const auto path = std::filesystem::temp_directory_path() / "velmaris-md5-test.bin";
  const std::string narrowPath = path.string();
  const std::wstring widePath(narrowPath.begin(), narrowPath.end());  // an ASCII path
  for (std::size_t length : {55u, 56u, 63u, 64u, 65u, 1023u, 1024u, 3000u}) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    unsigned char fromFile[kMd5DigestSize];
    ASSERT_TRUE(MD5File(widePath, fromFile));
    unsigned char fromBuffer[kMd5DigestSize];
    Md5Digest(bytes.data(), bytes.size(), fromBuffer);
    EXPECT_EQ(std::memcmp(fromFile, fromBuffer, kMd5DigestSize), 0) << length;
  }
  std::filesystem::remove(path);
  EXPECT_EQ(Md5HexOfBuffer(std::string(1000000, 'a').data(), 1000000, true), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(Md5, UnreadableFileGivesFalseAndZeroDigest) {
  unsigned char digest[kMd5DigestSize];
  std::memset(digest, 0xAB, sizeof digest);
  EXPECT_FALSE(MD5File(L"/nonexistent/file", digest));
  for (unsigned char b : digest) EXPECT_EQ(b, 0);
}

}  // namespace
