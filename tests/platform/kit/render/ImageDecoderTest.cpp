#include <gtest/gtest.h>

#include <vector>

#include <QBuffer>
#include <QImage>

#include "platform/kit/render/IRenderFactory.h"

using namespace SOUI;

namespace {

QByteArray Png(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Answers every request with one 3 × 2 bitmap and keeps what it was asked to read.
class RecordingDecoder : public IImgDecoderFactory {
 public:
  CAutoRefPtr<IBitmap> DecodeImage(const QByteArray& data) const override {
    seen.push_back(data);
    return answer;
  }
  mutable std::vector<QByteArray> seen;
  CAutoRefPtr<IBitmap> answer = IRenderFactory().CreateBitmap(3, 2);
};

TEST(ImageDecoderTest, TheFactoryLoadsEncodedImagesOnlyThroughItsDecoder) {
  IRenderFactory factory;
  CAutoRefPtr<IBitmap> own = factory.LoadBitmap(Png(5, 4));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Width(), 5);

  CAutoRefPtr<RecordingDecoder> decoder = AdoptRef(new RecordingDecoder);
  factory.SetImgDecoderFactory(decoder);
  EXPECT_EQ(factory.GetImgDecoderFactory(), decoder.get());
  const QByteArray png = Png(5, 4);
  EXPECT_EQ(factory.LoadBitmap(png).get(), decoder->answer.get());
  ASSERT_EQ(decoder->seen.size(), 1u);
  EXPECT_EQ(decoder->seen[0], png);

  factory.SetImgDecoderFactory(nullptr);
  EXPECT_FALSE(factory.LoadBitmap(png)) << "without a decoder the factory reads nothing itself";
  EXPECT_TRUE(factory.CreateBitmap(2, 2)) << "bitmaps from pixels need no decoder";
}

}  // namespace
