#include "foundation/text/url_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlCodec, Encode) {
  EXPECT_EQ(UrlEncode("a b+c~\xC3\xA9", false), "a%20b%2Bc%7E%C3%A9");
  EXPECT_EQ(UrlEncode("x=1&y=%41", true), "x=1&y=%41");
  EXPECT_EQ(UrlEncode("x=1&y=%41", false), "x%3D1%26y%3D%2541");
  EXPECT_EQ(UrlEncode("50%", true), "50%25");
}

TEST(UrlCodec, Decode) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a+b%20c%41%2F", "a b c%41%2F"},
      {"%2B", "+"},  // an escaped plus is a plus; only a literal '+' is a blank
      {"%2b%7e", "+~"},
      {"%E4%B8%AD", "\xE4\xB8\xAD"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlDecode(c.in), c.out) << c.in;
}

TEST(UrlCodec, EncodeUtf8KeepsEscapedPlus) {
  EXPECT_EQ(UrlEncodeUtf8("a b?x=%2B"), "a%20b?x=%2B");
  EXPECT_EQ(UrlEncodeUtf8("http://h/p?q=%E4%B8%AD&r=1"), "http://h/p?q=%E4%B8%AD&r=1");
  EXPECT_EQ(UrlDecodeUtf8("%E4%B8%AD"), "\xE4\xB8\xAD");
}

TEST(UrlCodec, EncodeUtf8KeepsAnEscapedPercentEscaped) {
  // Decoding "%25" to '%' once let the encoder take the next two characters for an escape.
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"%2541", "%2541"},
      {"a%25B2", "a%25B2"},
      {"100%25", "100%25"},
      {"%25%25", "%25%25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlEncodeUtf8(c.in), c.out) << c.in;
    EXPECT_EQ(UrlEncodeUtf8(UrlEncodeUtf8(c.in)), c.out) << "second pass of " << c.in;
  }
}

TEST(UrlCodec, QueryString) {
  EXPECT_EQ(MapToQueryString({{"b", "2"}, {"a", "x y"}}, true), "a=x%20y&b=2");
  EXPECT_EQ(MapToQueryString({{"a", "x y"}}, false), "a=x y");
  EXPECT_EQ(MapToQueryString({}, true), "");
  EXPECT_EQ(AppendQueryString("http://h/ad", {{"k", "v&w"}}, true), "http://h/ad?k=v%26w");
}

}  // namespace
