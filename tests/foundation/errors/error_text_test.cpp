#include "foundation/errors/CUniteBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Failing : public CUniteBase {
 public:
  bool Run(const wchar_t* what) {
    ErrText().Format(L"Err:%ls,%d", what, 7);
    return false;
  }
};

TEST(ErrorText, NewObjectHasEmptyTexts) {
  Failing f;
  ASSERT_NE(f.GetErrStr(), nullptr);
  ASSERT_NE(f.GetMsgStr(), nullptr);
  EXPECT_STREQ(f.LastErrStr(), L"");
  EXPECT_STREQ(f.LastMsgStr(), L"");
}

TEST(ErrorText, FormatKeepsWideArgumentAndClearEmpties) {
  Failing f;
  const std::wstring longName(600, L'\u5F55');
  EXPECT_FALSE(f.Run(longName.c_str()));
  EXPECT_EQ(std::wstring(f.LastErrStr()), L"Err:" + longName + L",7");
  f.ResetErrStr();
  EXPECT_STREQ(f.GetErrStr(), L"");
}

TEST(ErrorText, CapacityFollowsLastText) {
  CStrBuf buf;
  EXPECT_EQ(buf.Capacity(), CStrBuf::kInitialCapacity);
  buf.Set(std::wstring(259, L'a').c_str());
  EXPECT_EQ(buf.Capacity(), 260);
  buf.Set(L"ab");
  EXPECT_EQ(buf.Capacity(), 3);
  buf.Set(L"abcd");  // longer than the recorded capacity: a new buffer
  EXPECT_STREQ(buf.Get(), L"abcd");
  EXPECT_EQ(buf.Capacity(), 5);
  buf.Format(L"%ls", L"\u63D0\u793A");
  EXPECT_STREQ(buf.Get(), L"\u63D0\u793A");
}

}  // namespace
