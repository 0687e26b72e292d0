// Sound of the older conversion into an encoder that names no frame size (PCM): it is fed frames
// of 1024 samples, and every sample reaches the output.
#include <gtest/gtest.h>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/samplefmt.h>
}

#include "mediaconvert/converter/MCConverter.h"
#include "mediaconvert/legacy/MCAudioTranscoder.h"
#include "mediaconvert/legacy/MCTranscodeBuffers.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/legacy/legacy_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr int kRate = 44100;
// A frame and a half beyond a whole second, so that a lost remainder shows.
constexpr int kSamples = kRate + 1536;

TEST(LegacyAudioFraming, PcmEncoderTakesFramesOf1024Samples) {
  TempFolder folder;
  ASSERT_TRUE(MakeSine(folder.File("in.wav"), 1, kRate));
  MCConvertJob job = LegacyJob();
  MCFFMpegFile in;
  ASSERT_EQ(in.OpenInput(folder.File("in.wav").c_str(), true, false), 0);
  MCFFMpegFile out;
  ASSERT_TRUE(out.OpenOutput(folder.File("out.wav").c_str(), &in, &job));
  ASSERT_EQ(out.AudioContext()->frame_size, 0);
  ASSERT_TRUE(out.WriteHeader());
  MCTranscodeBuffers buffers;
  MCAudioTranscoder transcoder(buffers);
  transcoder.SetFiles(&in, &out);
  ASSERT_EQ(transcoder.InitFifo(), 0);
  ASSERT_EQ(transcoder.InitConvertedSamples(), 0);
  const AVCodecContext* encoder = out.AudioContext();
  av_samples_set_silence(buffers.convertedSamples, 0, 1536, encoder->ch_layout.nb_channels, encoder->sample_fmt);
  ASSERT_EQ(transcoder.AddToFifo(buffers.convertedSamples, 1536), 0);
  std::int64_t nextPts = 0;
  bool dataPresent = false;
  ASSERT_EQ(transcoder.EncodeFromFifo(buffers.outputPacket, &nextPts, &dataPresent), 0);
  EXPECT_EQ(nextPts, 1024);
  EXPECT_EQ(transcoder.Buffered(), 512);
  EXPECT_TRUE(dataPresent);
}

TEST(LegacyAudioFraming, EverySampleOfAWavInputReachesAWavOutput) {
  TempFolder folder;
  ASSERT_TRUE(MakeSine(folder.File("in.wav"), static_cast<double>(kSamples) / kRate, kRate));
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.wav")}, folder.File("out.wav"), LegacyJob()), 0);
  const MediaCheck check = CheckMedia(folder.File("out.wav"));
  ASSERT_TRUE(check.hasAudio);
  EXPECT_EQ(std::lround(check.audioSeconds * check.audioRate), kSamples);
}

}  // namespace
