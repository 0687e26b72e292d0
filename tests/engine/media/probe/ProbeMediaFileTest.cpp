#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "engine/media/mediainfo/mediainfo_queries.h"
#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/media/util/mc_text.h"
#include "tests/engine/media/probe/media_samples.h"
#include "tests/engine/media/support/media_programs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

struct Probed {
  std::unique_ptr<MCFFMpegFilePlus> file = std::make_unique<MCFFMpegFilePlus>();
  std::unique_ptr<MediaFileInfo> info;
};

Probed Probe(const std::string& path) {
  Probed probed;
  probed.info = probed.file->ProbeMediaFile(path.c_str());
  return probed;
}

bool Has(const Json::Value& object, const char* key) {
  return object.isObject() && object.isMember(key) && object[key].asString() != "N/A";
}

double Number(const Json::Value& value) { return std::stod(value.asString()); }

AVRational Rational(const Json::Value& value) {
  AVRational rate{0, 0};
  std::sscanf(value.asString().c_str(), "%d/%d", &rate.num, &rate.den);
  return rate;
}

std::wstring Upper(const std::string& key) {
  std::string upper = key;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return MCUtf8ToWide(upper);
}

const Json::Value& StreamAt(const Json::Value& probe, int index) {
  for (const auto& stream : probe["streams"]) {
    if (stream["index"].asInt() == index) return stream;
  }
  static const Json::Value none;
  return none;
}

// A stream bit rate FFmpeg gives and that fits within the whole file's is taken as it is;
// otherwise MediaInfo (or, for video, the container) stands in, which only has to be sane.
void CheckBitRate(const Json::Value& stream, const Json::Value& format, double ours, const std::string& file) {
  const double container = Has(format, "bit_rate") ? std::floor(Number(format["bit_rate"]) / 1000) : 0;
  if (Has(stream, "bit_rate") && Number(stream["bit_rate"]) / 1000 <= container) {
    EXPECT_NEAR(ours, Number(stream["bit_rate"]) / 1000, 1.0) << file;
  } else {
    EXPECT_GE(ours, 0) << file;
  }
}

void CheckVideo(const Json::Value& stream, const MediaFileInfo& info, const std::string& file) {
  ASSERT_TRUE(info.hasVideo) << file;
  const VideoStreamInfo& video = info.video;
  EXPECT_EQ(MCWideToUtf8(video.codecName), stream["codec_name"].asString()) << file;
  EXPECT_EQ(video.width, stream["width"].asInt()) << file;
  EXPECT_EQ(video.height, stream["height"].asInt()) << file;
  EXPECT_EQ(video.sizeText, MCUtf8ToWide(stream["width"].asString() + "x" + stream["height"].asString())) << file;
  const double rate = av_q2d(video.frameRate);
  const double real = av_q2d(Rational(stream["r_frame_rate"])), average = av_q2d(Rational(stream["avg_frame_rate"]));
  EXPECT_TRUE(std::abs(rate - real) < 1e-6 || std::abs(rate - average) < 1e-6) << file << " " << rate;
  if (Has(stream, "duration")) {
    EXPECT_NEAR(video.duration, Number(stream["duration"]), 0.0011) << file;
  }
  if (Has(stream, "nb_frames")) {
    EXPECT_NEAR(static_cast<double>(video.frameCount), Number(stream["nb_frames"]), 1.0) << file;
  }
  EXPECT_EQ(video.codecId, avcodec_descriptor_get_by_name(stream["codec_name"].asCString())->id) << file;
}

void CheckAudio(const Json::Value& stream, const MediaFileInfo& info, const std::string& file) {
  ASSERT_TRUE(info.hasAudio) << file;
  const AudioStreamInfo& audio = info.audio;
  EXPECT_EQ(std::string(avcodec_get_name(static_cast<AVCodecID>(audio.codecId))), stream["codec_name"].asString())
      << file;
  EXPECT_EQ(audio.sampleRate, std::stoi(stream["sample_rate"].asString())) << file;
  EXPECT_EQ(audio.channels, stream["channels"].asInt()) << file;
  if (Has(stream, "bits_per_raw_sample")) {
    EXPECT_EQ(audio.bitsPerRawSample, std::stoi(stream["bits_per_raw_sample"].asString())) << file;
  }
  if (Has(stream, "duration")) {
    EXPECT_NEAR(audio.duration, Number(stream["duration"]), 0.0011) << file;
  }
  for (const auto& key : stream["tags"].getMemberNames()) {
    EXPECT_EQ(audio.metadata.at(key), stream["tags"][key].asString()) << file << " " << key;
  }
}

// Container tags, then the audio stream's over them, under upper-case keys.
void CheckTags(const Json::Value& format, const Json::Value& audio, const MediaFileInfo& info, const std::string& file) {
  std::map<std::wstring, std::wstring> expected;
  for (const Json::Value* tags : {&format["tags"], &audio["tags"]}) {
    if (!tags->isObject()) continue;
    for (const auto& key : tags->getMemberNames()) expected[Upper(key)] = MCUtf8ToWide((*tags)[key].asString());
  }
  EXPECT_EQ(info.tags.Tags(), expected) << file;
}

TEST(ProbeMediaFile, AgreesWithFfprobe) {
  const Sample samples[] = {Sample::kMp4H264Aac, Sample::kMkvVp9Opus, Sample::kMovMpeg4Pcm, Sample::kFlvFlv1Mp3,
                            Sample::kAviMjpegPcm, Sample::kMp3,       Sample::kWav,         Sample::kGif,
                            Sample::kTaggedMp4,  Sample::kRotatedMp4, Sample::kMkvTwoArtists, Sample::kTransportStream};
  for (Sample sample : samples) {
    const std::string& file = SamplePath(sample);
    const Json::Value expected = ProbeWithFfprobe(file);
    ASSERT_TRUE(expected.isObject()) << file;
    const Json::Value& format = expected["format"];
    Probed probed = Probe(file);
    ASSERT_NE(probed.info, nullptr) << file;
    const MediaFileInfo& info = *probed.info;
    const MCDeMuxerBase& demuxer = probed.file->Demuxer();

    EXPECT_EQ(MCWideToUtf8(info.path), file);
    EXPECT_EQ(info.fileSize, std::stoll(format["size"].asString())) << file;
    EXPECT_EQ(MCWideToUtf8(info.formatName), format["format_name"].asString()) << file;
    EXPECT_EQ(info.formatNames.front(), info.formatName.substr(0, info.formatName.find(L','))) << file;
    if (Has(format, "duration")) {
      EXPECT_NEAR(info.duration, Number(format["duration"]), 1e-5) << file;
    }

    EXPECT_EQ(info.hasVideo, demuxer.VideoIndex() >= 0) << file;
    EXPECT_EQ(info.hasAudio, demuxer.AudioIndex() >= 0) << file;
    if (info.hasVideo) {
      const Json::Value& stream = StreamAt(expected, demuxer.VideoIndex());
      EXPECT_EQ(stream["codec_type"].asString(), "video") << file;
      CheckVideo(stream, info, file);
      CheckBitRate(stream, format, static_cast<double>(info.video.bitRate), file);
      EXPECT_GT(info.video.bitRate, 0) << file;
    }
    const Json::Value& audio = info.hasAudio ? StreamAt(expected, demuxer.AudioIndex()) : Json::Value::nullSingleton();
    if (info.hasAudio) {
      EXPECT_EQ(audio["codec_type"].asString(), "audio") << file;
      CheckAudio(audio, info, file);
      CheckBitRate(audio, format, info.audio.bitRate, file);
    }
    CheckTags(format, audio, info, file);
  }
}

TEST(ProbeMediaFile, ReadsTagsAndRotation) {
  Probed tagged = Probe(SamplePath(Sample::kTaggedMp4));
  ASSERT_NE(tagged.info, nullptr);
  EXPECT_EQ(tagged.info->tags.GetTitle(), L"\u5f55\u5c4f Demo");
  EXPECT_EQ(tagged.info->tags.GetArtist(), L"Some Artist");
  EXPECT_EQ(tagged.info->tags.GetAlbum(L"none"), L"none");

  // The container says "artist", the audio stream "ARTIST": one tag, the stream's.
  Probed twoArtists = Probe(SamplePath(Sample::kMkvTwoArtists));
  ASSERT_NE(twoArtists.info, nullptr);
  EXPECT_EQ(twoArtists.info->tags.GetArtist(), L"Stream Artist");
  EXPECT_EQ(twoArtists.info->tags.Tags().count(L"artist"), 0u);

  Probed rotated = Probe(SamplePath(Sample::kRotatedMp4));
  ASSERT_NE(rotated.info, nullptr);
  const Json::Value expected = ProbeWithFfprobe(SamplePath(Sample::kRotatedMp4));
  const Json::Value& sideData = StreamAt(expected, rotated.file->Demuxer().VideoIndex())["side_data_list"][0];
  // As older FFmpeg named it: the display matrix's rotation turned the other way, in [0, 360).
  const int rotation = sideData["rotation"].asInt();
  ASSERT_NE(rotation, 0);
  EXPECT_EQ(rotated.info->video.metadata.at("rotate"), std::to_string((360 - rotation) % 360));
  EXPECT_EQ(rotated.info->video.width, 320);  // the coded size, as FFmpeg reports it
}

TEST(ProbeMediaFile, BrokenFilesFailCleanly) {
  for (Sample sample : {Sample::kTruncatedMp4, Sample::kTextAsMp4, Sample::kEmptyMp4}) {
    const std::string& file = SamplePath(sample);
    Probed probed = Probe(file);
    EXPECT_EQ(probed.info, nullptr) << file;
    const MCErrorInfo& error = probed.file->Demuxer().Error();
    EXPECT_LT(error.code, 0) << file;
    EXPECT_EQ(error.functionName, "MCDeMuxerBase::InitDeMuxer") << file;
    EXPECT_FALSE(error.errorText.empty()) << file;
    EXPECT_EQ(probed.file->GetVideoStream(), nullptr);
    EXPECT_EQ(probed.file->GetAudioStream(), nullptr);
  }
  MCFFMpegFilePlus missing;
  EXPECT_EQ(missing.ProbeMediaFile("/nonexistent/folder/clip.mp4"), nullptr);
  EXPECT_EQ(missing.Demuxer().Error().functionName, "MCDeMuxerBase::InitDeMuxer");
  MCFFMpegFilePlus unnamed;
  EXPECT_EQ(unnamed.ProbeMediaFile(nullptr), nullptr);
}

TEST(ProbeMediaFile, MediaDataCutOffStillProbes) {
  Probed probed = Probe(SamplePath(Sample::kCutFaststartMp4));
  ASSERT_NE(probed.info, nullptr);  // the index survived, so the file still describes itself
  EXPECT_TRUE(probed.info->hasVideo);
  EXPECT_GT(probed.info->duration, 0);
}

TEST(ProbeMediaFile, AsksMediaInfoWhenTheContainerHasNoDuration) {
  const std::string& file = SamplePath(Sample::kRawH264);
  const Json::Value expected = ProbeWithFfprobe(file);
  ASSERT_FALSE(Has(expected["format"], "duration"));
  Probed probed = Probe(file);
  ASSERT_NE(probed.info, nullptr);
  const double fromMediaInfo = MediaInfoGetDuration(MCUtf8ToWide(file));
  EXPECT_GE(fromMediaInfo, 0);
  EXPECT_EQ(probed.info->duration, fromMediaInfo);  // never left at -1
  EXPECT_EQ(probed.info->video.duration, fromMediaInfo);
  EXPECT_EQ(probed.info->audio.duration, fromMediaInfo);
  EXPECT_EQ(probed.info->video.codecName, L"h264");

  Probed still = Probe(SamplePath(Sample::kSingleJpeg));
  ASSERT_NE(still.info, nullptr);
  EXPECT_EQ(still.info->duration, 0.0);  // neither knows a duration: MediaInfo's 0, not -1
  EXPECT_EQ(still.info->video.frameCount, 0);
}

TEST(ProbeMediaFile, StreamsByKind) {
  Probed probed = Probe(SamplePath(Sample::kMp4H264Aac));
  ASSERT_NE(probed.info, nullptr);
  ASSERT_NE(probed.file->GetVideoStream(), nullptr);
  EXPECT_EQ(probed.file->GetVideoStream()->codecpar->codec_type, AVMEDIA_TYPE_VIDEO);
  ASSERT_NE(probed.file->GetAudioStream(), nullptr);
  EXPECT_EQ(probed.file->GetAudioStream()->codecpar->codec_type, AVMEDIA_TYPE_AUDIO);
  EXPECT_EQ(probed.file->GetSubtitleStream(), nullptr);
  EXPECT_FALSE(probed.info->hasSubtitle);
  EXPECT_EQ(MCWideToUtf8(probed.file->Path()), SamplePath(Sample::kMp4H264Aac));
  EXPECT_TRUE(probed.info->ExtensionMatchesFormat());
  EXPECT_EQ(MCTimestampToMs(*probed.info, probed.info->video.timeBase.den, 0), 1000);
  EXPECT_EQ(MCTimestampToMs(*probed.info, probed.info->audio.timeBase.den, kAudioTimestamp), 1000);
}

}  // namespace
