#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <vector>

#include "foundation/screen/bitmap_convert.h"
#include "foundation/screen/image_files.h"
#include "tests/platform/win32/shell/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class ImageFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    std::vector<BYTE> pixels(8 * 4 * 4);
    for (int i = 0; i < 32; ++i) {
      pixels[i * 4 + 0] = static_cast<BYTE>(i * 7);  // B
      pixels[i * 4 + 1] = 0x40;                      // G
      pixels[i * 4 + 2] = 0xC0;                      // R
      pixels[i * 4 + 3] = 0xFF;                      // A
    }
    bitmap_ = BitmapFromPixels(8, pixels.data(), 4);
    ASSERT_NE(bitmap_, nullptr);
  }
  void TearDown() override {
    if (bitmap_) GdipDisposeImage(bitmap_);
  }
  std::wstring path(const char* leaf) const { return (dir_ / leaf).wstring(); }

  TempFolder folder_;
  fs::path dir_;
  GpBitmap* bitmap_ = nullptr;
};

}  // namespace

TEST(MimeFromPath, ExactExtensionRules) {
  struct Case {
    const wchar_t* path;
    bool ok;
    const wchar_t* mime;
  } cases[] = {{L"/a/x.png", true, L"image/png"}, {L"x.jpg", true, L"image/jpeg"}, {L"x.jpeg", true, L"image/jpeg"},
               {L"x.JPG", true, L"image/JPG"},    {L"x.bmp", true, L"image/bmp"},  {L"x", false, L""}};
  for (const auto& c : cases) {
    wchar_t mime[kMimeBufferLength] = {};
    EXPECT_EQ(MimeFromPath(c.path, mime), c.ok) << c.path;
    if (c.ok) {
      EXPECT_STREQ(mime, c.mime);
    }
  }
  CLSID clsid{};
  EXPECT_TRUE(GetEncoderClsid(L"image/png", &clsid));
  EXPECT_TRUE(GetEncoderClsid(L"image/jpeg", &clsid));
  EXPECT_FALSE(GetEncoderClsid(L"image/JPEG", &clsid));
  EXPECT_FALSE(GetEncoderClsid(L"image/webm", &clsid));
}

TEST_F(ImageFilesTest, SavesByExtensionAndRefusesUnknownOnes) {
  ASSERT_TRUE(SaveBitmapToFile(path("x.png"), bitmap_, 100));
  ASSERT_TRUE(SaveBitmapToFile(path("x.jpeg"), bitmap_, 100));
  ASSERT_TRUE(SaveBitmapToFile(path("x.bmp"), bitmap_, 100));
  EXPECT_FALSE(SaveBitmapToFile(path("x"), bitmap_, 100));
  EXPECT_FALSE(SaveBitmapToFile(path("x.JPG"), bitmap_, 100));
  EXPECT_FALSE(fs::exists(dir_ / "x.JPG"));
  EXPECT_FALSE(SaveBitmapToFile(path("y.png"), nullptr, 100));
  EXPECT_EQ(QImage(QString::fromStdWString(path("x.png"))).pixel(5, 0), 0xFFC04023u);
  EXPECT_EQ(QImage(QString::fromStdWString(path("x.jpeg"))).format() != QImage::Format_Invalid, true);

  // Lower quality gives a smaller file for a picture with detail.
  std::vector<BYTE> noise(256 * 256 * 4);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = (i % 4 == 3) ? 0xFF : static_cast<BYTE>((i * 2654435761u) >> 13);
  GpBitmap* detailed = BitmapFromPixels(256, noise.data(), 256);
  ASSERT_TRUE(SaveBitmapToFile(path("q100.jpg"), detailed, 100));
  ASSERT_TRUE(SaveBitmapToFile(path("q10.jpg"), detailed, 10));
  EXPECT_LT(fs::file_size(dir_ / "q10.jpg"), fs::file_size(dir_ / "q100.jpg"));
  GdipDisposeImage(detailed);
}

TEST_F(ImageFilesTest, BitmapsFromMemoryPixelsAndEllipse) {
  Gdiplus::PixelFormat format = 0;
  GdipGetImagePixelFormat(bitmap_, &format);
  EXPECT_EQ(format, PixelFormat32bppPARGB);

  QImage source(16, 16, QImage::Format_RGB32);
  source.fill(QColor(10, 200, 30));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  source.save(&buffer, "PNG");
  GpBitmap* decoded = BitmapFromMemory(png.constData(), static_cast<size_t>(png.size()));
  ASSERT_NE(decoded, nullptr);
  ARGB colour = 0;
  GdipBitmapGetPixel(decoded, 3, 3, &colour);
  EXPECT_EQ(colour & 0xFFFFFF, 0x0AC81Eu);
  EXPECT_EQ(BitmapFromMemory("not an image", 12), nullptr);

  GpBitmap* round = CropImageToEllipse(decoded);
  ASSERT_NE(round, nullptr);
  GdipBitmapGetPixel(round, 0, 0, &colour);
  EXPECT_EQ(colour >> 24, 0u);  // outside the ellipse: transparent
  GdipBitmapGetPixel(round, 8, 8, &colour);
  EXPECT_EQ(colour, 0xFF0AC81Eu);
  GdipGetImagePixelFormat(round, &format);
  EXPECT_EQ(format, PixelFormat32bppARGB);
  EXPECT_EQ(CropImageToEllipse(nullptr), nullptr);
  GdipDisposeImage(round);
  GdipDisposeImage(decoded);
}
