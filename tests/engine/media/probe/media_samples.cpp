#include "tests/engine/media/probe/media_samples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"

namespace {

using Args = std::vector<std::string>;

const Args kVideo320 = {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25"};
const Args kTone = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100"};

Args Join(std::initializer_list<Args> parts) {
  Args all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

void CopyHead(const std::string& from, const std::string& to, std::uintmax_t bytes) {
  std::ifstream in(from, std::ios::binary);
  std::string data(bytes, '\0');
  in.read(data.data(), static_cast<std::streamsize>(bytes));
  std::ofstream(to, std::ios::binary).write(data.data(), in.gcount());
}

struct Recipe {
  std::string name;
  std::function<void(const std::string& path)> make;
};

std::function<void(const std::string&)> Ffmpeg(Args args) {
  return [args](const std::string& path) {
    Args all = args;
    all.push_back(path);
    ASSERT_TRUE(RunFfmpeg(all)) << path;
  };
}

const std::map<Sample, Recipe>& Recipes() {
  static const std::map<Sample, Recipe> recipes = {
      {Sample::kMp4H264Aac,
       {"h264_aac.mp4",
        Ffmpeg(Join({kVideo320, kTone, {"-t", "2", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "96k"}}))}},
      {Sample::kMkvVp9Opus,
       {"vp9_opus.mkv",
        Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=30", "-f", "lavfi", "-i", "sine=sample_rate=48000",
                "-t", "2", "-c:v", "libvpx-vp9", "-deadline", "realtime", "-b:v", "200k", "-c:a", "libopus"})}},
      {Sample::kMovMpeg4Pcm,
       {"mpeg4_pcm.mov",
        Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=352x288:rate=24", "-f", "lavfi", "-i", "sine", "-t", "2", "-c:v",
                "mpeg4", "-c:a", "pcm_s16le"})}},
      {Sample::kFlvFlv1Mp3,
       {"flv1_mp3.flv", Ffmpeg(Join({kVideo320, kTone, {"-t", "2", "-c:v", "flv1", "-c:a", "libmp3lame"}}))}},
      {Sample::kAviMjpegPcm,
       {"mjpeg_pcm.avi",
        Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=15", "-f", "lavfi", "-i", "sine", "-t", "2", "-c:v",
                "mjpeg", "-c:a", "pcm_s16le"})}},
      {Sample::kMp3, {"tone.mp3", Ffmpeg(Join({kTone, {"-t", "3", "-c:a", "libmp3lame", "-b:a", "128k"}}))}},
      {Sample::kWav, {"tone.wav", Ffmpeg({"-f", "lavfi", "-i", "sine=sample_rate=22050", "-t", "2", "-ac", "2"})}},
      {Sample::kGif, {"anim.gif", Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", "2"})}},
      {Sample::kTaggedMp4,
       {"tagged.mp4",
        Ffmpeg(Join({kVideo320, kTone,
                     {"-t", "1", "-c:v", "libx264", "-c:a", "aac", "-metadata", "title=\xE5\xBD\x95\xE5\xB1\x8F Demo",
                      "-metadata", "artist=Some Artist"}}))}},
      {Sample::kRotatedMp4,
       {"rotated.mp4",
        [](const std::string& path) {
          ASSERT_TRUE(RunFfmpeg({"-i", SamplePath(Sample::kMp4H264Aac), "-c", "copy", "-metadata:s:v:0", "rotate=90", path}));
        }}},
      {Sample::kMkvTwoArtists,
       {"two_artists.mkv",
        Ffmpeg(Join({kVideo320, kTone,
                     {"-t", "1", "-c:v", "libx264", "-c:a", "aac", "-metadata", "artist=Container Artist",
                      "-metadata:s:a:0", "ARTIST=Stream Artist"}}))}},
      {Sample::kTransportStream,
       {"clip.ts", Ffmpeg(Join({kVideo320, kTone, {"-t", "1", "-c:v", "libx264", "-c:a", "aac"}}))}},
      {Sample::kMp4NamedTs,
       {"really_mp4.ts",
        [](const std::string& path) { std::filesystem::copy_file(SamplePath(Sample::kMp4H264Aac), path); }}},
      {Sample::kMp4WithCover,
       {"with_cover.mp4",
        [](const std::string& path) {
          const std::string cover = Folder().File("cover.png");
          ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=64x64", "-frames:v", "1", cover}));
          ASSERT_TRUE(RunFfmpeg({"-i", SamplePath(Sample::kMp4H264Aac), "-i", cover, "-map", "0:v", "-map", "0:a",
                                 "-map", "1", "-c", "copy", "-disposition:v:1", "attached_pic", path}));
        }}},
      {Sample::kMxfFourStreams,
       {"four_streams.mxf",
        Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f", "lavfi", "-i", "sine=sample_rate=48000",
                "-t", "1", "-map", "0:v", "-map", "1:a", "-map", "1:a", "-map", "1:a", "-c:v", "mpeg2video", "-c:a",
                "pcm_s16le", "-ac", "1"})}},
      {Sample::kAdts, {"tone.aac", Ffmpeg(Join({kTone, {"-t", "3", "-c:a", "aac", "-f", "adts"}}))}},
      {Sample::kSwf,
       {"clip.swf", Ffmpeg(Join({kVideo320, kTone, {"-t", "3", "-c:v", "flv1", "-c:a", "libmp3lame", "-ar", "44100"}}))}},
      {Sample::kRawH264, {"raw.h264", Ffmpeg(Join({kVideo320, {"-t", "2", "-c:v", "libx264"}}))}},
      {Sample::kSingleJpeg,
       {"still.mjpeg", Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=64x64", "-frames:v", "1", "-f", "mjpeg"})}},
      {Sample::kTruncatedMp4,
       {"truncated.mp4",
        [](const std::string& path) {
          const std::string& whole = SamplePath(Sample::kMp4H264Aac);
          CopyHead(whole, path, std::filesystem::file_size(whole) / 2);
        }}},
      {Sample::kCutFaststartMp4,
       {"cut_faststart.mp4",
        [](const std::string& path) {
          const std::string whole = Folder().File("faststart.mp4");
          ASSERT_TRUE(RunFfmpeg({"-i", SamplePath(Sample::kMp4H264Aac), "-c", "copy", "-movflags", "+faststart", whole}));
          CopyHead(whole, path, std::filesystem::file_size(whole) / 2);
        }}},
      {Sample::kTextAsMp4,
       {"text.mp4", [](const std::string& path) { std::ofstream(path) << "This is a note, not a video.\n"; }}},
      {Sample::kEmptyMp4, {"empty.mp4", [](const std::string& path) { std::ofstream{path}; }}},
  };
  return recipes;
}

}  // namespace

const std::string& SamplePath(Sample sample) {
  static std::map<Sample, std::string> made;
  if (const auto found = made.find(sample); found != made.end()) return found->second;
  const Recipe& recipe = Recipes().at(sample);
  const std::string path = Folder().File(recipe.name);
  recipe.make(path);
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return made.emplace(sample, path).first->second;
}
