#include <gtest/gtest.h>

#include "foundation/kitutil/text_fitting.h"
#include "tests/foundation/kitutil/kitutil_fixture.h"

namespace {

using kitutil_test::KitUtilTest;

const std::wstring kName = L"recording-2024.mp4";

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(KitUtilTest, EllipsisTextCutsWhatReachesTheWidth) {
  SOUI::SWindow* box = TextBox(100);
  ASSERT_EQ(box->GetClientRect().Width(), 100);
  const std::wstring text = L"recording of the screen";
  struct Case {
    std::wstring text;
    int width;
    std::wstring want;
  };
  const Case cases[] = {
      {text, Measure(box, text) + 1, text},
      {text, Measure(box, L"recor..."), L"recor..."},
      {text, Measure(box, L"...") - 1, L""},
      {L"", 10, L""},
  };
  for (const Case& c : cases) {
    Resize(box, c.width);
    EXPECT_EQ(EllipsisText(box, c.text), c.want) << c.width;
  }
  // Exactly as wide as the window counts as too wide.
  Resize(box, Measure(box, text));
  const std::wstring exact = EllipsisText(box, text);
  EXPECT_TRUE(EndsWith(exact, L"...")) << exact;
  EXPECT_LE(Measure(box, exact), Measure(box, text));
}

TEST_F(KitUtilTest, EllipsisFileNameKeepsTheExtensionInsideThePadding) {
  SOUI::SWindow* box = TextBox(100, L"10,0,10,0");
  struct Case {
    std::wstring name;
    int inner;  // the width between the paddings
    std::wstring want;
  };
  const Case cases[] = {
      {kName, Measure(box, L"reco... .mp4"), L"reco... .mp4"},
      {kName, Measure(box, kName), kName},  // fits exactly: not too wide here
      {kName, Measure(box, L"r... .mp4") - 1, L""},
  };
  for (const Case& c : cases) {
    Resize(box, c.inner + 20);
    EXPECT_EQ(EllipsisFileName(box, c.name), c.want) << c.inner;
  }
}

TEST_F(KitUtilTest, EllipsisFileNameWithoutExtensionCutsAtTheEnd) {
  SOUI::SWindow* box = TextBox(Measure(host.GetRoot(), L"rea..."));
  EXPECT_EQ(EllipsisFileName(box, L"readme"), L"rea...");
}

TEST_F(KitUtilTest, MiddleEllipsisKeepsHalfTheWidthAtEachEnd) {
  SOUI::SWindow* box = TextBox(100, L"5,0,5,0");
  const std::wstring text = L"recording-of-the-whole-screen-2024.mp4";
  const int dots = Measure(box, L"...");

  Resize(box, dots - 1 + 10);
  EXPECT_EQ(MiddleEllipsis(text, box), L"");
  Resize(box, Measure(box, kName) + 1 + 10);
  EXPECT_EQ(MiddleEllipsis(kName, box), kName);

  const int inner = 120;
  Resize(box, inner + 10);
  const std::wstring cut = MiddleEllipsis(text, box);
  const size_t at = cut.find(L"...");
  ASSERT_NE(at, std::wstring::npos) << cut;
  const std::wstring head = cut.substr(0, at);
  const std::wstring tail = cut.substr(at + 3);
  const int half = (inner - dots) / 2;
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_TRUE(EndsWith(text, tail));
  // Each end is the longest that fits in half the width.
  EXPECT_LE(Measure(box, head), half);
  EXPECT_GT(Measure(box, text.substr(0, head.size() + 1)), half);
  EXPECT_LE(Measure(box, tail), half);
  EXPECT_GT(Measure(box, text.substr(text.size() - tail.size() - 1)), half);
  EXPECT_LE(Measure(box, cut), inner);
}

TEST_F(KitUtilTest, CompactPathGivesWayInTheFoldersFirst) {
  SOUI::SWindow* box = TextBox(100, L"10,0,10,0");
  const std::wstring path = L"/home/user/Videos/" + kName;
  struct Case {
    std::wstring fit;  // what the inner width is measured from
    std::wstring want;
  };
  const Case cases[] = {
      {path, path},
      {L"/home/us.../" + kName, L"/home/us.../" + kName},
      {L".../" + kName, L".../" + kName},
      {L"recording-20...", L"recording-20..."},  // even the file name is too wide
      {L"", L""},                                // nothing fits at all
  };
  for (const Case& c : cases) {
    Resize(box, Measure(box, c.fit) + 20);
    EXPECT_EQ(CompactPathToWindow(box, path), c.want) << Measure(box, c.fit);
  }
}

TEST(TextFittingWithoutWindow, GivesTheTextBack) {
  EXPECT_EQ(EllipsisText(nullptr, kName), kName);
  EXPECT_EQ(EllipsisFileName(nullptr, kName), kName);
  EXPECT_EQ(MiddleEllipsis(kName, nullptr), kName);
  EXPECT_EQ(CompactPathToWindow(nullptr, kName), kName);
}

}  // namespace
