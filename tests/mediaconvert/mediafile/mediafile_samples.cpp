#include "tests/mediaconvert/mediafile/mediafile_samples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"

namespace {

using Args = std::vector<std::string>;

TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

void Make(Input input, const std::string& path) {
  const Args video = {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25"};
  const Args tone = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-ac", "2"};
  auto ffmpeg = [&](std::initializer_list<Args> parts) {
    Args all;
    for (const Args& part : parts) all.insert(all.end(), part.begin(), part.end());
    all.push_back(path);
    ASSERT_TRUE(RunFfmpeg(all)) << path;
  };
  switch (input) {
    case Input::kH264Aac48k:
      ffmpeg({video, tone, {"-t", "2", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-metadata", "title=Demo"}});
      break;
    case Input::kVideoOnly:
      ffmpeg({video, {"-t", "1", "-c:v", "libx264", "-pix_fmt", "yuv420p"}});
      break;
    case Input::kRotated:
      ffmpeg({{"-i", InputPath(Input::kH264Aac48k), "-c", "copy", "-metadata:s:v:0", "rotate=90"}});
      break;
    case Input::kSubtitled: {
      const std::string srt = Folder().File("lines.srt");
      std::ofstream(srt) << "1\n00:00:00,000 --> 00:00:01,000\nHello\n\n2\n00:00:01,000 --> 00:00:02,000\nWorld\n";
      ffmpeg({{"-i", InputPath(Input::kH264Aac48k), "-i", srt, "-map", "0", "-map", "1", "-c:v", "copy", "-c:a", "copy",
               "-c:s", "srt"}});
      break;
    }
    case Input::kTruncated: {
      const std::string& whole = InputPath(Input::kH264Aac48k);
      std::ifstream in(whole, std::ios::binary);
      std::string data(std::filesystem::file_size(whole) / 2, '\0');
      in.read(data.data(), static_cast<std::streamsize>(data.size()));
      std::ofstream(path, std::ios::binary).write(data.data(), in.gcount());
      break;
    }
    case Input::kTextFile:
      std::ofstream(path) << "This is a note, not a video.\n";
      break;
  }
}

const char* FileName(Input input) {
  static const std::map<Input, const char*> names = {
      {Input::kH264Aac48k, "h264_aac.mp4"}, {Input::kVideoOnly, "video_only.mp4"}, {Input::kRotated, "rotated.mp4"},
      {Input::kSubtitled, "subtitled.mkv"}, {Input::kTruncated, "truncated.mp4"},  {Input::kTextFile, "text.mp4"},
  };
  return names.at(input);
}

}  // namespace

const std::string& InputPath(Input input) {
  static std::map<Input, std::string> made;
  auto found = made.find(input);
  if (found != made.end()) return found->second;
  const std::string path = Folder().File(FileName(input));
  Make(input, path);
  return made.emplace(input, path).first->second;
}

std::string OutputPath(const std::string& name) { return Folder().File(name); }
