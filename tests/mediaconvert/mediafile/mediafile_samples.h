#pragma once
// Input files of the media file tests, made with the ffmpeg program on first use in a temporary
// folder of the test process, and a folder for the outputs.
#include <string>

enum class Input {
  kH264Aac48k,   // 320x240 H.264 with 48000 Hz stereo AAC, tagged with a title
  kVideoOnly,    // 320x240 H.264, no audio
  kRotated,      // kH264Aac48k shown turned by 90 degrees
  kSubtitled,    // kH264Aac48k with a text subtitle stream, in Matroska
  kTruncated,    // the first half of kH264Aac48k
  kTextFile,     // a text file named .mp4
};

const std::string& InputPath(Input input);
// A path for an output file in the shared temporary folder.
std::string OutputPath(const std::string& name);
