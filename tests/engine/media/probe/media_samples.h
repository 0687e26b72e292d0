#pragma once
// Media files made with the ffmpeg program on first use, in a temporary folder of the test
// process, so that each test makes only what it reads.
#include <string>

enum class Sample {
  kMp4H264Aac,
  kMkvVp9Opus,
  kMovMpeg4Pcm,
  kFlvFlv1Mp3,
  kAviMjpegPcm,
  kMp3,
  kWav,
  kGif,
  kTaggedMp4,      // title and artist tags, the title in Chinese
  kRotatedMp4,     // shown turned by 90 degrees
  kMkvTwoArtists,  // "artist" on the container, "ARTIST" on the audio stream
  kTransportStream,
  kMp4NamedTs,     // an MP4 file with a transport stream's extension
  kMp4WithCover,   // a video stream first, a cover picture after the audio
  kMxfFourStreams,
  kAdts,
  kSwf,
  kRawH264,        // an elementary stream: no container duration
  kSingleJpeg,     // one picture: no duration anywhere
  kTruncatedMp4,   // cut before its index
  kCutFaststartMp4,  // index first, media data cut off
  kTextAsMp4,
  kEmptyMp4,
};

// The file's path; the test fails when ffmpeg cannot make it.
const std::string& SamplePath(Sample sample);
