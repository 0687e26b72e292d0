#include "foundation/crypto/CBase64Ex.h"
#include "foundation/text/text_convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::wstring Encode(const std::string& bytes) {
  CBase64Ex b64;
  return b64.EncodeToWide(bytes.data(), bytes.size());
}

TEST(Base64, EncodesKnownVectors) {
  EXPECT_EQ(Encode("abc"), L"YWJj");
  EXPECT_EQ(Encode("ab"), L"YWI=");
  EXPECT_EQ(Encode("a"), L"YQ==");
  EXPECT_EQ(Encode(""), L"");
  CBase64Ex b64;
  EXPECT_EQ(b64.EncodeString(L"\u63D0\u793A"), L"5o+Q56S6");
  EXPECT_EQ(b64.DecodeString(L"5o+Q56S6"), L"\u63D0\u793A");
}

TEST(Base64, DecodeSkipsLineBreaks) {
  CBase64Ex b64;
  const std::string text = "YWJj\r\nYWJj\nYQ==";
  EXPECT_EQ(b64.DecodeToWide(text.data(), text.size()), L"abcabca");
}

TEST(Base64, RejectsCharactersOutsideTheAlphabet) {
  struct {
    std::string text;
    int code;
    int position;
  } cases[] = {{"YW{j", 123, 2}, {"YW*j", 42, 2}, {"YWJ\xC3", 0xC3, 3}, {"YW Jj", 32, 2}};
  for (const auto& c : cases) {
    CBase64Ex b64;
    EXPECT_EQ(b64.DecodeToWide(c.text.data(), c.text.size()), L"") << c.text;
    EXPECT_EQ(std::wstring(b64.GetErrStr()),
              L"Err:DecodeTable \u7D22\u5F15\u8D8A\u754C," + std::to_wstring(c.code) + L"," + std::to_wstring(c.position));
  }
}

TEST(Base64, DecodeStopsAtTheGivenLength) {
  CBase64Ex b64;
  const char text[] = "YWJjYWJj";
  EXPECT_EQ(b64.DecodeToWide(text, 4), L"abc");
  EXPECT_EQ(b64.DecodeToWide(text, 2), L"a");  // unpadded tail still gives its whole bytes
}

TEST(Base64, FileRoundTripKeepsEveryByte) {
  const auto dir = std::filesystem::temp_directory_path() / "velmaris-base64-test";
  std::filesystem::create_directories(dir);
  const auto source = dir / "in.bin";
  const auto target = dir / "\xE8\xBE\x93\xE5\x87\xBA.bin";  // a non-ASCII name
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>((i * 37) & 0xFF));
  std::ofstream(source, std::ios::binary) << bytes;

  CBase64Ex b64;
  const std::wstring text = b64.FileToBase64(Utf8ToWideStr(source.string()));
  ASSERT_FALSE(text.empty()) << b64.GetErrStr();
  ASSERT_TRUE(b64.Base64ToFile(text, Utf8ToWideStr(target.string()))) << b64.GetErrStr();
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  std::filesystem::remove_all(dir);
}

TEST(Base64, FileErrorsNameThePath) {
  CBase64Ex b64;
  EXPECT_EQ(b64.FileToBase64(L"/nonexistent/x.bin"), L"");
  EXPECT_STREQ(b64.GetErrStr(), L"Err:FileGetSize,/nonexistent/x.bin");
  EXPECT_FALSE(b64.Base64ToFile(L"YWJj", L"/nonexistent/dir/x.bin"));
  EXPECT_STREQ(b64.GetErrStr(), L"Err:FileUpdate,/nonexistent/dir/x.bin");
}

}  // namespace
