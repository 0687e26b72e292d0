#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/CObsRecSrcText.h"
#include "engine/sources/IRecSrcColor.h"
#include "engine/sources/IRecSrcImg.h"
#include "engine/sources/RecSrcType.h"
#include "tests/engine/capture_sources/OneSourceTest.h"
#include "tests/engine/capture_fixture/ShownScene.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/window_helper/eventually.h"

namespace {

class DrawnSources : public OneSourceTest {
 protected:
  RenderedPixels Render(int width, int height) {
    ObsSourceRef source(src_->GetObsSrc()->GetSource());
    return RenderSource(source.get(), 0, 0, width, height, width, height);
  }
  bool SizeBecomes(std::pair<int, int> size) {
    return Eventually([&] { return src_->GetSize() == size; });
  }
};

bool AllNear(const RenderedPixels& p, std::uint32_t rgb) {
  if (p.width == 0) return false;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (!NearColor(p.Rgb(x, y), rgb)) return false;
  return true;
}

TEST_F(DrawnSources, ColourPlaneHasItsSizeAndColour) {
  auto* color = Make<IRecSrcColor>(RecSrcColor);
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(src_->GetType(), RecSrcColor);
  color->SetColor(static_cast<int>(0xFF2080C0u));  // 0xAABBGGRR: red C0, green 80, blue 20
  color->SetWidth(320.5);
  color->SetHeight(48);
  EXPECT_EQ(color->GetWidth(), 320.5);
  EXPECT_EQ(color->GetColor(), static_cast<int>(0xFF2080C0u));
  EXPECT_TRUE(SizeBecomes({321, 48})) << src_->GetSize().first;
  const RenderedPixels px = RenderUntil([&] { return Render(64, 48); }, [](auto& p) { return AllNear(p, 0xC08020); });
  EXPECT_TRUE(AllNear(px, 0xC08020)) << std::hex << px.Rgb(0, 0);

  std::unique_ptr<IRecSrc> clone(src_->Clone());
  EXPECT_EQ(dynamic_cast<IRecSrcColor*>(clone.get())->GetWidth(), 320.5);
}

TEST_F(DrawnSources, ImageSourceShowsThePictureAtItsSize) {
  TempFolder folder;
  const std::string path = folder.File("picture.png");
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(QColor(0x20, 0xB0, 0x40));
  ASSERT_TRUE(picture.save(QString::fromStdString(path)));

  auto* image = Make<IRecSrcImg>(RecSrcImg);
  ASSERT_NE(image, nullptr);
  image->SetFile(path);
  EXPECT_EQ(image->GetFile(), path);
  EXPECT_EQ(src_->GetSize(), std::make_pair(40, 30)) << "known at once from the file";
  ShownScene scene(src_);
  const RenderedPixels px = RenderUntil([&] { return Render(40, 30); }, [](auto& p) { return AllNear(p, 0x20B040); });
  EXPECT_TRUE(AllNear(px, 0x20B040)) << std::hex << px.Rgb(0, 0);

  std::unique_ptr<IRecSrc> clone(src_->Clone());
  EXPECT_EQ(clone->GetSize(), std::make_pair(40, 30));

  image->SetFile(folder.File("missing.png"));
  EXPECT_EQ(image->GetFile(), folder.File("missing.png"));
  EXPECT_TRUE(SizeBecomes({0, 0})) << "libobs's size of a picture it could not load";
}

// libobs applies a picture source's new file on its video thread while other threads draw it;
// the two once took the picture's lock and the graphics context in opposite orders and hung.
TEST_F(DrawnSources, ImageSourceChangesItsPictureWhileBeingDrawn) {
  TempFolder folder;
  const std::uint32_t colours[] = {0xD02020, 0x2020D0};
  std::string paths[2];
  for (int i = 0; i < 2; ++i) {
    paths[i] = folder.File("picture" + std::to_string(i) + ".png");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(colours[i]));
    ASSERT_TRUE(picture.save(QString::fromStdString(paths[i])));
  }
  auto* image = Make<IRecSrcImg>(RecSrcImg);
  ASSERT_NE(image, nullptr);
  ShownScene scene(src_);
  for (int round = 0; round < 150; ++round) {
    image->SetFile(paths[round % 2]);
    Render(16, 16);
  }
  const RenderedPixels px =
      RenderUntil([&] { return Render(16, 16); }, [&](auto& p) { return AllNear(p, colours[1]); });
  EXPECT_TRUE(AllNear(px, colours[1])) << "the last file set is the one shown; " << std::hex << px.Rgb(0, 0);
}

TEST_F(DrawnSources, FontTextsWriteOnlyTheKeysTheyName) {
  auto* text = Make<CObsRecSrcText>(RecSrcText);
  ASSERT_NE(text, nullptr);
  text->SetFont("face:Serif;style:Bold;size:48;flags:1");
  EXPECT_EQ(text->GetFont(), "face:Serif;size:48;flags:1");
  struct Case {
    const char* fontText;
    const char* expected;
  };
  const Case cases[] = {
      {"face:A", "face:A;size:48;flags:1"},         // other keys keep their values
      {"size:abc", "face:A;size:1;flags:1"},        // not a number reads as 0, held to the least size
      {"size:99999", "face:A;size:500;flags:1"},    // and a size beyond the bound to the bound
      {"colour:red;flags:5", "face:A;size:500;flags:5"},  // unknown keys are ignored
      {"face:;size", "face:A;size:500;flags:5"},      // parts with fewer than two pieces are skipped
      {"", "face:A;size:500;flags:5"},
  };
  for (const Case& c : cases) {
    text->SetFont(c.fontText);
    EXPECT_EQ(text->GetFont(), c.expected) << c.fontText;
  }
  text->SetFont(nullptr);
  text->SetText("kept");
  text->SetText(nullptr);
  EXPECT_EQ(text->GetText(), "kept");
  EXPECT_EQ(text->GetFont(), "face:A;size:500;flags:5");

  const LOGFONTW lf = text->GetLogFont();
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  EXPECT_STREQ(lf.lfFaceName, L"A");

  text->SetFont(("face:" + std::string(40, 'F')).c_str());
  EXPECT_EQ(std::wcslen(text->GetLogFont().lfFaceName), 31u);
}

TEST_F(DrawnSources, EmptyFaceReadsAsTheDefaultFaceInTheFontRecord) {
  auto* text = Make<CObsRecSrcText>(RecSrcText);
  text->SetFont("face:x;size:12");
  ObsSourceRef source(src_->GetObsSrc()->GetSource());
  ObsDataRef settings(obs_source_get_settings(source.get()));
  ObsDataRef font(obs_data_get_obj(settings.get(), "font"));
  obs_data_set_string(font.get(), "face", "");
  obs_source_update(source.get(), settings.get());
  EXPECT_EQ(text->GetFont(), "face:;size:12;flags:0");
  EXPECT_STREQ(text->GetLogFont().lfFaceName, L"微软雅黑");
}

// Whether the picture holds pixels of the text colour.
bool HasTextColour(const RenderedPixels& p, std::uint32_t rgb) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (NearColor(p.Rgb(x, y), rgb, 40)) return true;
  return false;
}

TEST_F(DrawnSources, TimeTextIsDrawnAndAHostileFormatIsDrawnAsText) {
  auto* text = Make<CObsRecSrcText>(RecSrcText);
  text->SetFont("face:Sans;size:24");
  text->SetColor(0x00FFFF);  // yellow as 0x00BBGGRR
  text->SetTimeFormat("%04d-%02d-%02d %02d:%02d:%02d", true);
  EXPECT_TRUE(text->GetTimeFormatEnable());
  EXPECT_EQ(text->GetTimeFormatText(), "%04d-%02d-%02d %02d:%02d:%02d");
  // The time at 24 pixels is far wider than the 1-pixel picture of an empty text.
  ASSERT_TRUE(Eventually([&] { return src_->GetSize().first > 100; }));
  const int timeWidth = src_->GetSize().first;
  ShownScene scene(src_);
  RenderedPixels px = RenderUntil([&] { return Render(src_->GetSize().first, src_->GetSize().second); },
                                  [](auto& p) { return HasTextColour(p, 0xFFFF00); });
  EXPECT_TRUE(HasTextColour(px, 0xFFFF00));

  // "%s%n%x" would read and write memory in a printf; here it is six characters of text.
  text->SetTimeFormat("%s%n%x", true);
  ASSERT_TRUE(Eventually([&] { return src_->GetSize().first > 1 && src_->GetSize().first < timeWidth; }));
  px = RenderUntil([&] { return Render(src_->GetSize().first, src_->GetSize().second); },
                   [](auto& p) { return HasTextColour(p, 0xFFFF00); });
  EXPECT_TRUE(HasTextColour(px, 0xFFFF00));
}

}  // namespace
