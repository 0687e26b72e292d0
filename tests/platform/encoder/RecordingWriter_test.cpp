// The recording file writer: real encoding with FFmpeg, files read back by demuxing and decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QImage>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/encoder/RecordingWriter.h"
#include "tests/support/media_check.h"
#include "tests/platform/encoder/synthetic_source.h"
#include "tests/platform/encoder/writer_fixture.h"

namespace fs = std::filesystem;
using encoder::EncoderConfig;
using encoder::RecordingWriter;

TEST_F(RecordingWriterTest, ThreeSecondsOfMp4HoldEveryFrameAndTheSound) {
  EventLog log;
  Record(Config("mp4"), 90, log);
  EXPECT_EQ(log.code, 0) << log.error;
  EXPECT_FALSE(log.byItself);
  EXPECT_EQ(log.file, dir_ + "/rec.mp4");
  const MediaCheck m = CheckMedia(log.file);
  ASSERT_TRUE(m.opened);
  EXPECT_NEAR(m.duration, 3.0, 0.2);
  EXPECT_NEAR(m.fps, 30.0, 0.01);
  EXPECT_NEAR(m.videoFrames, 90, 2);
  EXPECT_TRUE(m.hasAudio);
  EXPECT_NEAR(m.audioSeconds, 3.0, 0.2);
  EXPECT_EQ(m.decodeErrors, 0);
  // Timestamps run on without gaps.
  for (size_t i = 1; i < m.videoTimes.size(); ++i) ASSERT_NEAR(m.videoTimes[i] - m.videoTimes[i - 1], 1.0 / kFps, 0.002);
}

// Frames lost on the way keep their time in the file, so that picture and sound stay in step; the
// time of a pause is left out of both.
TEST_F(RecordingWriterTest, LostFramesKeepTheirTimeAndAPauseLeavesNoGap) {
  EventLog log;
  RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Start(Config("mp4"), log.Events(), &error)) << error;
  SyntheticSource source(kW, kH, kFps);
  source.Push(writer, 30);
  source.LoseFrames(writer, 15);
  source.Push(writer, 15);
  source.Pause(writer, 30);
  source.Push(writer, 30);
  writer.Stop();
  ASSERT_TRUE(log.Wait());
  ASSERT_EQ(log.code, 0) << log.error;

  const MediaCheck m = CheckMedia(log.file);
  ASSERT_TRUE(m.opened);
  EXPECT_NEAR(m.videoFrames, 75, 2);
  EXPECT_NEAR(m.duration, 3.0, 0.1);
  EXPECT_NEAR(m.audioSeconds, 3.0, 0.1);
  std::vector<double> gaps;
  for (size_t i = 1; i < m.videoTimes.size(); ++i) gaps.push_back(m.videoTimes[i] - m.videoTimes[i - 1]);
  ASSERT_FALSE(gaps.empty());
  EXPECT_NEAR(*std::max_element(gaps.begin(), gaps.end()), 16.0 / kFps, 0.005);
  EXPECT_EQ(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 1.5 / kFps; }), 1);
}

// libobs names a pause's start a frame or two after the pause is asked for, and a frame captured
// in between may still be lost on the way: the pause alone is taken out of the picture, so that
// the picture after it keeps to its sound in every container.
TEST_F(RecordingWriterTest, AFrameLostJustBeforeAPauseLeavesPictureAndSoundTogether) {
  for (const std::string ext : {"mp4", "mkv", "avi", "flv"}) {
    SCOPED_TRACE(ext);
    EventLog log;
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Start(Config(ext), log.Events(), &error)) << error;
    SyntheticSource source(kW, kH, kFps);
    source.Push(writer, 30);
    source.BeginPause(writer, 3);
    source.Push(writer, 1);
    source.LoseFrames(writer, 1);
    source.Push(writer, 1);
    source.EndPause(writer, 45);
    source.Push(writer, 15);
    source.Flash(writer);
    source.Push(writer, 14);
    writer.Stop();
    ASSERT_TRUE(log.Wait());
    ASSERT_EQ(log.code, 0) << log.error;

    const MediaCheck m = CheckMedia(log.file);
    ASSERT_TRUE(m.opened);
    constexpr double kFrame = 1.0 / kFps;
    EXPECT_NEAR(m.videoEnd - m.videoStart, 63 * kFrame, kFrame);
    // The sound starts and ends with the picture, give or take its encoder's last packet.
    EXPECT_NEAR(m.audioStart, m.videoStart, kFrame);
    EXPECT_NEAR(m.audioEnd, m.videoEnd, kFrame);
    const FlashesAndBursts found = FindFlashesAndBursts(log.file, m);
    ASSERT_EQ(found.flashes.size(), 1u);
    ASSERT_EQ(found.bursts.size(), 1u);
    const double flashAt = found.flashes[0];
    const double burstAt = found.bursts[0];
    EXPECT_NEAR(flashAt - m.videoStart, 48 * kFrame, kFrame);
    EXPECT_NEAR(burstAt, flashAt, kFrame);
  }
}

TEST_F(RecordingWriterTest, SegmentsByDurationStartAtZeroAndAreReportedOneByOne) {
  EventLog log;
  EncoderConfig c = Config("mp4");
  c.segmentDir = dir_;  // no trailing separator: one is added
  c.segmentName = "part";
  c.segmentDurationMs = 1000;
  Record(c, 90, log);
  ASSERT_EQ(log.code, 0) << log.error;
  const std::vector<std::string> expected = {dir_ + "/part_1.mp4", dir_ + "/part_2.mp4"};
  EXPECT_EQ(log.segments, expected);
  EXPECT_EQ(log.file, dir_ + "/part_3.mp4");
  for (const auto& path : {expected[0], expected[1], log.file}) {
    const MediaCheck m = CheckMedia(path);
    ASSERT_TRUE(m.opened) << path;
    // At 0, give or take the two frames by which B-frames delay the first picture.
    EXPECT_NEAR(m.videoStart, 0.0, 0.07) << path;
    EXPECT_NEAR(m.videoFrames, 30, 1) << path;
    EXPECT_NEAR(m.audioSeconds, 1.0, 0.1) << path;
    EXPECT_EQ(m.decodeErrors, 0) << path;
  }
}

// A frame's picture is a conversion of the whole screen, made on libobs's video thread: made for
// every frame while the encoder was behind, it held libobs's frames back by seconds on a busy
// machine, and a stop waited that long for the frame of its moment. The writer asks for the
// pictures of the frames it queues alone, none of those it skips or that come past the stop.
TEST_F(RecordingWriterTest, PicturesAreAskedForOnlyForTheFramesQueued) {
  EncoderConfig c = Config("mkv");
  c.segmentDir = dir_;
  c.segmentName = "part";
  c.segmentDurationMs = 1000;
  EventLog log;
  RecordingWriter::Events events = log.Events();
  WorkerHold hold(events);
  RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Start(c, events, &error)) << error;
  const SyntheticSource clock(kW, kH, kFps);
  const std::vector<std::uint8_t> luma(static_cast<size_t>(kW) * kH, 60), chroma(luma.size() / 4, 128);
  const std::vector<float> silence(c.inputSampleRate / kFps);
  int asked = 0;
  const RecordingWriter::Picture picture = [&](const std::uint8_t* planes[3], int linesizes[3]) {
    ++asked;
    planes[0] = luma.data();
    planes[1] = planes[2] = chroma.data();
    linesizes[0] = kW;
    linesizes[1] = linesizes[2] = kW / 2;
    return true;
  };
  long long frame = 0;
  const auto push = [&] {
    const float* sound[2] = {silence.data(), silence.data()};
    writer.PushVideo(clock.FrameTime(frame), picture);
    writer.PushAudio(sound, static_cast<int>(silence.size()), clock.FrameTime(frame));
    ++frame;
  };
  // As fast as the encoder takes them until the worker holds at the first cut.
  while (!hold.Holding()) {
    if (writer.QueuedFrames() + 1 < RecordingWriter::kMaxQueuedFrames) push();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const int skippedBefore = writer.SkippedFrames();
  asked = 0;
  for (size_t i = 0; i < RecordingWriter::kMaxQueuedFrames + 60; ++i) push();
  const int skipped = writer.SkippedFrames() - skippedBefore;
  EXPECT_GE(skipped, 60);
  EXPECT_EQ(asked, static_cast<int>(RecordingWriter::kMaxQueuedFrames) + 60 - skipped);

  hold.Release();
  writer.Stop(clock.FrameTime(frame));
  asked = 0;
  for (int i = 0; i < kFps; ++i) push();
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(log.Wait());
  EXPECT_EQ(log.code, 0) << log.error;
}

TEST_F(RecordingWriterTest, SegmentsBySizeStayUnderTheirSizePlusOneGroupOfPictures) {
  EventLog log;
  EncoderConfig c = Config("mkv");
  c.segmentDir = dir_ + "/";
  c.segmentName = "s";
  c.segmentSizeBytes = 256 * 1024;
  c.gopSize = 15;
  c.rateControl = "abr";
  c.videoBitrateKbps = 800;
  RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
  SyntheticSource source(kW, kH, kFps);
  source.Noise();
  source.Push(writer, 300);
  writer.Stop();
  ASSERT_TRUE(log.Wait());
  ASSERT_EQ(log.code, 0) << log.error;
  ASSERT_GE(log.segments.size(), 2u);
  std::uintmax_t total = fs::file_size(log.file);
  for (const auto& path : log.segments) total += fs::file_size(path);
  // One group of pictures, from the average size of a frame, with room for its variation.
  const std::uintmax_t slack = total / 300 * c.gopSize * 2;
  for (const auto& path : log.segments) {
    EXPECT_LE(fs::file_size(path), static_cast<std::uintmax_t>(c.segmentSizeBytes) + slack) << path;
    EXPECT_TRUE(CheckMedia(path).opened) << path;
  }
}

// Over a calm picture, one frame of noise is far larger than the frames around it: as the first
// key frame, or as a predicted frame right after it. Many frames are still inside the encoder when
// it comes out; counted at its size, they would fill the segment at once and close it long before
// its size.
TEST_F(RecordingWriterTest, AOneOffLargeFrameAtTheStartDoesNotCloseTheFirstSizeSegmentEarly) {
  constexpr std::int64_t kSegment = 128 * 1024;
  struct Case {
    const char* name;
    int calmFramesFirst;
  };
  for (const Case& test : {Case{"key", 0}, Case{"next", 1}}) {
    SCOPED_TRACE(test.name);
    EventLog log;
    ASSERT_NO_FATAL_FAILURE(RecordBusyStretch(test.name, kSegment, test.calmFramesFirst, 1, 600, log));
    ASSERT_FALSE(log.segments.empty());
    EXPECT_GT(fs::file_size(log.segments.front()), static_cast<std::uintmax_t>(kSegment) * 3 / 4);
  }
}

// A busy picture that goes still: the frames in the encoder are guessed from the large frames
// before them, but turn out small. Counted in full, the guess would close segment after segment
// holding little more than those frames, until the average has come down.
TEST_F(RecordingWriterTest, SizeSegmentsOfAPictureThatWentStillAfterABusyStretchKeepHalfTheirSize) {
  constexpr std::int64_t kSegment = 256 * 1024;
  EventLog log;
  ASSERT_NO_FATAL_FAILURE(RecordBusyStretch("s", kSegment, 0, 60, 600, log));
  ASSERT_GE(log.segments.size(), 2u);
  for (const auto& path : log.segments)
    EXPECT_GT(fs::file_size(path), static_cast<std::uintmax_t>(kSegment) / 2) << path;
}

TEST_F(RecordingWriterTest, DurationLimitEndsTheRecordingByItself) {
  EventLog log;
  EncoderConfig c = Config("mp4");
  c.limitDurationMs = 2000;
  RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
  SyntheticSource source(kW, kH, kFps);
  source.Push(writer, 120);  // frames past the limit are refused
  ASSERT_TRUE(log.Wait());
  EXPECT_TRUE(log.byItself);
  EXPECT_EQ(log.code, 0) << log.error;
  EXPECT_NEAR(CheckMedia(log.file).duration, 2.0, 0.2);
}

// A stop by size in every container: the container's own bytes, the frames still inside the
// encoder and the sound that comes after the picture all stay within the size.
TEST_F(RecordingWriterTest, AStopBySizeKeepsTheFileWithinItInEveryContainer) {
  constexpr std::int64_t kLimit = 1024 * 1024;
  struct Case {
    const char* ext;
    bool video;
  };
  for (const Case& c : {Case{"mp4", true}, Case{"mkv", true}, Case{"flv", true}, Case{"mov", true},
                        Case{"avi", true}, Case{"wmv", true}, Case{"ts", true}, Case{"wtv", true},
                        Case{"gif", true}, Case{"mp3", false}, Case{"wav", false}, Case{"flac", false}}) {
    SCOPED_TRACE(c.ext);
    EventLog log;
    EncoderConfig config = Config(c.ext);
    config.needVideo = c.video;
    config.limitSizeBytes = kLimit;
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Start(config, log.Events(), &error)) << error;
    SyntheticSource source(kW, kH, kFps);
    source.Noise();
    for (int pushed = 0; pushed < 30 * 600 && !log.Done(); pushed += 30) source.Push(writer, 30, c.video);
    ASSERT_TRUE(log.Wait());
    EXPECT_TRUE(log.byItself);
    EXPECT_EQ(log.code, 0) << log.error;
    const std::uintmax_t size = fs::file_size(log.file);
    EXPECT_LE(size, static_cast<std::uintmax_t>(kLimit));
    EXPECT_GE(size, static_cast<std::uintmax_t>(kLimit) * 8 / 10);
    const MediaCheck m = CheckMedia(log.file);
    ASSERT_TRUE(m.opened);
    EXPECT_EQ(m.decodeErrors, 0);
    if (c.video && m.hasAudio) EXPECT_NEAR(m.audioEnd, m.videoEnd, 0.1);
  }
}

TEST_F(RecordingWriterTest, AnExistingFileIsNeverReplaced) {
  const std::string taken = dir_ + "/rec.mp4";
  std::ofstream(taken) << "keep me";
  EventLog log;
  Record(Config("mp4"), 30, log);
  EXPECT_EQ(log.file, dir_ + "/rec (1).mp4");
  std::ifstream in(taken);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "keep me");
}

// A start refused once the writer had begun its file (the recording's sound could not be joined):
// nothing is left in the folder for anybody to find, and no end is announced.
TEST_F(RecordingWriterTest, ADiscardedStartLeavesNoFileAndAnnouncesNothing) {
  for (const char* ext : {"mp4", "flv"}) {
    SCOPED_TRACE(ext);
    EventLog log;
    encoder::RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Start(Config(ext), log.Events(), &error)) << error;
    ASSERT_FALSE(std::filesystem::is_empty(dir_));
    writer.Discard();
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    EXPECT_FALSE(log.Done());
  }
}

TEST_F(RecordingWriterTest, EveryContainerGivesAPlayableFile) {
  struct Case {
    std::string ext;
    bool video;
  };
  for (const Case& c : {Case{"mp4", true}, Case{"mkv", true}, Case{"flv", true}, Case{"mov", true},
                        Case{"avi", true}, Case{"gif", true}, Case{"mp3", false}}) {
    EventLog log;
    EncoderConfig config = Config(c.ext);
    config.needVideo = c.video;
    Record(config, 45, log, c.video);
    ASSERT_EQ(log.code, 0) << c.ext << ": " << log.error;
    const MediaCheck m = CheckMedia(log.file);
    ASSERT_TRUE(m.opened) << c.ext;
    EXPECT_EQ(m.decodeErrors, 0) << c.ext;
    if (c.video) {
      EXPECT_NEAR(m.videoFrames, 45, 2) << c.ext;
    } else {
      EXPECT_EQ(m.videoFrames, 0);
      EXPECT_NEAR(m.audioSeconds, 1.5, 0.15);
    }
  }
}

TEST_F(RecordingWriterTest, PictureWatermarkIsDrawnInTheBottomRightCorner) {
  const std::string png = dir_ + "/mark.png";
  QImage mark(40, 30, QImage::Format_RGBA8888);
  mark.fill(QColor(255, 0, 0));
  ASSERT_TRUE(mark.save(QString::fromStdString(png)));
  EncoderConfig c = Config("mkv");
  c.videoWatermark = true;
  c.videoWatermarkPath = png;
  c.rateControl = "cqp";
  c.videoQuality = 10;
  RecordingWriter writer;
  EventLog log;
  std::string error;
  ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
  SyntheticSource source(kW, kH, kFps);
  source.Fill(16, 128, 128);  // black
  source.Push(writer, 10);
  writer.Stop();
  ASSERT_TRUE(log.Wait());
  const int margin = encoder::VideoWatermark::kMargin;
  const MediaCheck inside = CheckMedia(log.file, kW - margin - 20, kH - margin - 15);
  EXPECT_GT(inside.probeRgb[0], 200);
  EXPECT_LT(inside.probeRgb[1], 60);
  const MediaCheck outside = CheckMedia(log.file, 20, 20);
  EXPECT_LT(outside.probeRgb[0], 40);
}

// NV12 frames reach an encoder that takes them as they are (H.264) and one the writer converts
// them for (MPEG-4 part 2): every frame arrives, in its colour.
TEST_F(RecordingWriterTest, Nv12FramesAreRecordedInTheirColour) {
  for (const char* ext : {"mp4", "avi"}) {
    EncoderConfig c = Config(ext);
    c.inputNv12 = true;
    c.needAudio = false;
    RecordingWriter writer;
    EventLog log;
    std::string error;
    ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << ext << ": " << error;
    SyntheticSource source(kW, kH, kFps);
    source.Nv12();
    source.Fill(81, 90, 240);  // red
    source.Push(writer, 30);
    writer.Stop();
    ASSERT_TRUE(log.Wait()) << ext;
    const MediaCheck m = CheckMedia(log.file, kW / 2, kH / 2);
    EXPECT_NEAR(m.videoFrames, 30, 1) << ext;
    EXPECT_GT(m.probeRgb[0], 200) << ext;
    EXPECT_LT(m.probeRgb[1], 60) << ext;
    EXPECT_LT(m.probeRgb[2], 60) << ext;
  }
}

TEST_F(RecordingWriterTest, AFullDiskEndsWithNoSpaceAndLeavesAPlayableFile) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const std::string small = dir_ + "/small";
  fs::create_directory(small);
  ASSERT_EQ(mount("tmpfs", small.c_str(), "tmpfs", 0, "size=2m"), 0) << "cannot mount a tmpfs";
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{small};
  EncoderConfig c = Config("mp4");
  c.url = small + "/full.mp4";
  c.rateControl = "cqp";
  c.videoQuality = 1;  // large frames fill the disk fast
  c.gopSize = 5;
  EventLog log;
  {
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
    SyntheticSource source(kW, kH, kFps);
    source.Noise();
    for (int i = 0; i < 2000 && !log.Done(); i += 10) {
      source.Push(writer, 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(log.Wait());
  }
  EXPECT_TRUE(log.byItself);
  EXPECT_EQ(log.code, encoder::kStopNoSpace) << log.error;
  const MediaCheck m = CheckMedia(log.file);
  EXPECT_TRUE(m.opened);
  EXPECT_GT(m.videoFrames, 5);
  EXPECT_EQ(m.decodeErrors, 0);
}

TEST_F(RecordingWriterTest, ARecordingKilledMidwayLeavesAPlayableFile) {
  const std::string path = dir_ + "/killed.mp4";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child records in real time until it is killed.
    EncoderConfig c = Config("mp4");
    c.url = path;
    RecordingWriter writer;
    std::string error;
    if (!writer.Start(c, {}, &error)) _exit(2);
    SyntheticSource source(kW, kH, kFps);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0;; ++i) {
      source.Push(writer, 1);
      std::this_thread::sleep_until(start + std::chrono::milliseconds(i * 1000 / kFps));
    }
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const MediaCheck m = CheckMedia(path);
  ASSERT_TRUE(m.opened);
  EXPECT_GE(m.duration, 1.0);
  EXPECT_GE(m.videoFrames, 30);
}
