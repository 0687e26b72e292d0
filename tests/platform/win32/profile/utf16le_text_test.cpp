#include "platform/win32/profile/utf16le_text.h"

#include <gtest/gtest.h>

TEST(Utf16LeText, RoundTripsEveryPlane) {
  const std::wstring text(L"a\u00e9\u4e2d\U0001F600\u0000z", 6);
  EXPECT_EQ(DecodeUtf16Le(EncodeUtf16Le(text)), text);
  EXPECT_EQ(EncodeUtf16Le(L"\U0001F600"), std::string("\x3D\xD8\x00\xDE", 4));
}

TEST(Utf16LeText, InvalidInputBecomesReplacementCharacters) {
  EXPECT_EQ(DecodeUtf16Le(std::string("\x00\xD8\x41\x00", 4)), L"\uFFFDA");  // lone high surrogate
  EXPECT_EQ(DecodeUtf16Le(std::string("\x00\xDC", 2)), L"\uFFFD");          // lone low surrogate
  EXPECT_EQ(DecodeUtf16Le(std::string("\x41\x00\x42", 3)), L"A\uFFFD");      // odd last byte
}
