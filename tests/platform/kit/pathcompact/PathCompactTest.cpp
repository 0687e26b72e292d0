#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/pathcompact/path_compact.h"
#include "platform/kit/render/IRenderFactory.h"

namespace {

std::vector<wchar_t> Buffer(const std::wstring& path) {
  std::vector<wchar_t> buffer(path.begin(), path.end());
  buffer.resize(path.size() + 5, L'\0');
  return buffer;
}

TEST(PathCompactPathW, MeasuresWithTheFontOfTheTargetBehindTheContext) {
  auto factory = SOUI::IRenderFactory::Current();
  auto small = factory->CreateRenderTarget();
  auto large = factory->CreateRenderTarget();
  SOUI::FontDesc desc;
  desc.size = 10;
  auto smallFont = factory->CreateFont(desc);
  desc.size = 30;
  auto largeFont = factory->CreateFont(desc);
  small->SelectFont(smallFont);
  large->SelectFont(largeFont);

  const std::wstring path = L"/srv/videos/clip.mp4";
  const UINT width = static_cast<UINT>(small->MeasureText(path).cx);
  HDC smallDc = SOUI::GetRenderDC(small.get());
  HDC largeDc = SOUI::GetRenderDC(large.get());
  auto inSmall = Buffer(path);
  auto inLarge = Buffer(path);
  EXPECT_TRUE(PathCompactPathW(smallDc, inSmall.data(), width));
  EXPECT_TRUE(PathCompactPathW(largeDc, inLarge.data(), width));
  EXPECT_EQ(std::wstring(inSmall.data()), path);
  const std::wstring compacted = inLarge.data();
  EXPECT_NE(compacted, path);
  EXPECT_LE(large->MeasureText(compacted).cx, static_cast<int>(width));
  EXPECT_TRUE(SOUI::ReleaseRenderDC(smallDc));
  EXPECT_TRUE(SOUI::ReleaseRenderDC(largeDc));
}

TEST(PathCompactPathW, RefusesAReleasedContextAndANullPath) {
  auto rt = SOUI::IRenderFactory::Current()->CreateRenderTarget();
  HDC dc = SOUI::GetRenderDC(rt.get());
  ASSERT_TRUE(SOUI::ReleaseRenderDC(dc));
  EXPECT_FALSE(SOUI::ReleaseRenderDC(dc));
  auto buffer = Buffer(L"/a/b/c.mp4");
  EXPECT_FALSE(PathCompactPathW(dc, buffer.data(), 1));
  EXPECT_EQ(std::wstring(buffer.data()), L"/a/b/c.mp4");
  EXPECT_FALSE(PathCompactPathW(nullptr, nullptr, 10));
  // No context: the kit's default font measures.
  EXPECT_TRUE(PathCompactPathW(nullptr, buffer.data(), 0));
  EXPECT_EQ(std::wstring(buffer.data()), L"");
}

}  // namespace
