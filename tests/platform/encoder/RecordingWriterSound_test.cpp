// The sound at the edges of a recording and of its segments, with sound handed in behind the video
// as libobs does: nothing captured before a stop, a limit or a cut is lost, doubled or dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/encoder/AudioEncoder.h"
#include "tests/platform/encoder/synthetic_source.h"
#include "tests/platform/encoder/writer_fixture.h"
#include "tests/support/media_check.h"

namespace fs = std::filesystem;
using encoder::EncoderConfig;
using encoder::RecordingWriter;

namespace {

constexpr double kFrame = 1.0 / kFps;
constexpr std::uint64_t kNsPerSecond = 1'000'000'000;

// The tone's phase over `length` samples of `s` from `from`, as if sample 0 of `s` were sample 0 of
// the tone: equal on both sides of a cut only when no sample was lost or doubled there.
double TonePhase(const std::vector<float>& s, size_t from, size_t length, int rate) {
  const double w = 2 * std::numbers::pi * SyntheticSource::kToneHz / rate;
  double re = 0, im = 0;
  for (size_t n = from; n < from + length; ++n) {
    re += s[n] * std::cos(w * static_cast<double>(n));
    im += s[n] * std::sin(w * static_cast<double>(n));
  }
  return std::atan2(re, im);
}

double PhaseDistance(double a, double b) {
  const double d = std::remainder(a - b, 2 * std::numbers::pi);
  return std::abs(d);
}

// The packets an encoder of these settings gives for `samples` of the tone, handed to it alone.
int EncoderPacketCount(const EncoderConfig& c, size_t samples) {
  encoder::AudioEncoder alone;
  std::string error;
  EXPECT_TRUE(alone.Open(c, av_guess_format(nullptr, ("f." + c.formatName).c_str(), nullptr), &error)) << error;
  std::vector<encoder::PacketPtr> packets;
  std::vector<float> tone(samples);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = SyntheticSource::Tone(static_cast<long long>(i), c.inputSampleRate);
  const float* planes[2] = {tone.data(), tone.data()};
  EXPECT_TRUE(alone.Encode(planes, static_cast<int>(tone.size()), packets, &error)) << error;
  EXPECT_TRUE(alone.Flush(packets, &error)) << error;
  return static_cast<int>(packets.size());
}

class RecordingWriterSound : public RecordingWriterTest {
 protected:
  // Records with sound `lag` frames behind, stops at `stopNs` on the capture clock and goes on
  // capturing until both streams have passed it.
  void RecordAndStopAt(const EncoderConfig& c, std::uint64_t stopNs, int lag, EventLog& log) {
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
    SyntheticSource source(kW, kH, kFps);
    source.SoundLag(lag);
    const auto framesBefore = static_cast<int>((stopNs * kFps + kNsPerSecond - 1) / kNsPerSecond);
    source.Push(writer, framesBefore);
    writer.Stop(stopNs);
    source.Push(writer, lag + 2);
    ASSERT_TRUE(log.Wait());
    ASSERT_EQ(log.code, 0) << log.error;
  }

  // Records `frames` frames, then stops at the moment after the last one.
  void RecordAndStopAtAMoment(const EncoderConfig& c, int frames, int lag, EventLog& log) {
    RecordAndStopAt(c, SyntheticSource(kW, kH, kFps).FrameTime(frames), lag, log);
  }
};

}  // namespace

TEST_F(RecordingWriterSound, AStopOrALimitKeepsTheSoundThatArrivesAfterIt) {
  struct Case {
    std::string ext;
    int lag;       // frames by which sound follows the video
    bool byLimit;  // a two-second limit ends the recording, else a stop after 60 frames
  };
  for (const Case& k : {Case{"mp4", 2, false}, Case{"mkv", 2, false}, Case{"mp4", 30, false}, Case{"mkv", 30, true},
                        Case{"mp4", 2, true}}) {
    SCOPED_TRACE(k.ext + " lag " + std::to_string(k.lag) + (k.byLimit ? " limit" : " stop"));
    EncoderConfig c = Config(k.ext);
    c.url = dir_ + "/end-" + std::to_string(k.lag) + (k.byLimit ? "-limit." : "-stop.") + k.ext;
    EventLog log;
    if (k.byLimit) {
      c.limitDurationMs = 2000;
      RecordingWriter writer;
      std::string error;
      ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
      SyntheticSource source(kW, kH, kFps);
      source.SoundLag(k.lag);
      source.Push(writer, 60 + k.lag + 2);
      ASSERT_TRUE(log.Wait());
      EXPECT_TRUE(log.byItself);
    } else {
      RecordAndStopAtAMoment(c, 60, k.lag, log);
      EXPECT_FALSE(log.byItself);
    }
    const MediaCheck m = CheckMedia(log.file);
    ASSERT_TRUE(m.opened);
    EXPECT_EQ(m.videoFrames, 60);
    EXPECT_NEAR(m.videoEnd, 2.0 + m.videoStart, kFrame);
    EXPECT_NEAR(m.audioEnd, m.videoEnd, kFrame);
    EXPECT_NEAR(m.audioSeconds, 2.0, kFrame);
  }
}

// A duration limit far past the end is never reached, however far: scaled to samples, one of
// thousands of years once overflowed and cut a 3 s recording's sound after a fiftieth of a second.
TEST_F(RecordingWriterSound, ALimitFarPastTheEndKeepsAllTheSound) {
  for (const std::int64_t limitMs : {std::int64_t{43200000}, std::int64_t{384307168202283},
                                     std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(limitMs);
    EncoderConfig c = Config("mp4");
    c.url = dir_ + "/far-limit-" + std::to_string(limitMs) + ".mp4";
    c.limitDurationMs = limitMs;
    EventLog log;
    RecordAndStopAtAMoment(c, 3 * kFps, 2, log);
    EXPECT_FALSE(log.byItself);
    const MediaCheck m = CheckMedia(log.file);
    EXPECT_EQ(m.videoFrames, 3 * kFps);
    EXPECT_NEAR(m.audioSeconds, 3.0, kFrame);
  }
}

TEST_F(RecordingWriterSound, EveryFileKeepsItsFirstSoundPacketAndStartsWithTheVideo) {
  for (const std::string ext : {"mp4", "mkv", "flv", "avi"}) {
    SCOPED_TRACE(ext);
    EncoderConfig c = Config(ext);
    EventLog log;
    RecordAndStopAtAMoment(c, 30, 2, log);
    const MediaCheck m = CheckMedia(log.file);
    ASSERT_TRUE(m.opened);
    // An encoder that primes starts with a packet before time 0; without it the first sound of the
    // file decodes wrongly and the file holds one packet less than the encoder gave.
    EXPECT_EQ(m.audioPackets, EncoderPacketCount(c, 48000));
    EXPECT_NEAR(m.audioStart, m.videoStart, kFrame);
  }
}

// libobs may hand over the sound of a recording's first moments while its first frame is still on
// its way, on a busy machine half a second later: that sound is the file's, in its place, and not
// silence put before the sound that comes after the frame.
TEST_F(RecordingWriterSound, SoundHandedInBeforeTheFirstFrameIsKeptInItsPlace) {
  for (const std::string ext : {"mp4", "mkv"}) {
    SCOPED_TRACE(ext);
    const EncoderConfig c = Config(ext);
    EventLog log;
    {
      RecordingWriter writer;
      std::string error;
      ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
      SyntheticSource source(kW, kH, kFps);
      source.SoundAhead(writer, kFps / 2);
      source.Push(writer, 2 * kFps);
      writer.Stop(source.FrameTime(2 * kFps));
      source.Push(writer, 2);
      ASSERT_TRUE(log.Wait());
    }
    const MediaCheck m = CheckMedia(log.file);
    ASSERT_TRUE(m.opened);
    EXPECT_NEAR(m.audioStart, m.videoStart, kFrame);
    EXPECT_NEAR(m.audioSeconds, 2.0, kFrame);
    // Past the encoder's priming the tone is there at once, and it runs on unbroken into the
    // sound handed in after the frames.
    const size_t from = 2048, window = 2400, later = static_cast<size_t>(m.audioRate);
    ASSERT_GT(m.firstChannel.size(), later + window);
    double power = 0;
    for (size_t i = from; i < from + window; ++i) power += m.firstChannel[i] * m.firstChannel[i];
    EXPECT_GT(std::sqrt(power / window), 0.1) << "silence at the start";
    EXPECT_LT(PhaseDistance(TonePhase(m.firstChannel, from, window, m.audioRate),
                            TonePhase(m.firstChannel, later, window, m.audioRate)),
              0.3);
  }
}

// Where libobs raises its buffering it hands over silence of whole mix ticks over time its sound
// had covered already, and sound can be lost on the way: the sound after either keeps to its time,
// so that it stays with its picture to the end of the file, not late or early from there on.
TEST_F(RecordingWriterSound, SoundThatPartsFromItsTimeIsPutBackInItsPlace) {
  using Parting = std::function<void(SyntheticSource&, RecordingWriter&)>;
  struct Case {
    std::string name;
    Parting part;
  };
  const Case cases[] = {
      {"silence over placed sound", [](SyntheticSource& s, RecordingWriter& w) { s.SilenceOverPlacedSound(w, 69); }},
      {"sound lost", [](SyntheticSource& s, RecordingWriter&) { s.LoseSound(124); }},
      // Within a frame, but more than the slack: it too adds up once it comes again and again.
      {"short silence over placed sound",
       [](SyntheticSource& s, RecordingWriter& w) { s.SilenceOverPlacedSound(w, 21); }},
  };
  for (const Case& k : cases) {
    for (const std::string ext : {"mp4", "mkv"}) {
      SCOPED_TRACE(k.name + ", " + ext);
      EventLog log;
      {
        RecordingWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Start(Config(ext), log.Events(), &error)) << error;
        SyntheticSource source(kW, kH, kFps);
        source.Push(writer, 20);
        for (int flash = 0; flash < 3; ++flash) {
          k.part(source, writer);
          source.Push(writer, 10);
          k.part(source, writer);
          source.Push(writer, 5);
          source.Flash(writer);
          source.Push(writer, 14);
        }
        writer.Stop();
        ASSERT_TRUE(log.Wait());
        ASSERT_EQ(log.code, 0) << log.error;
      }
      const MediaCheck m = CheckMedia(log.file);
      ASSERT_TRUE(m.opened);
      const FlashesAndBursts found = FindFlashesAndBursts(log.file, m);
      ASSERT_EQ(found.flashes.size(), 3u);
      ASSERT_EQ(found.bursts.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(found.flashes[i] - m.videoStart, (35 + 30 * i) * kFrame, kFrame / 2) << "flash " << i;
        EXPECT_NEAR(found.bursts[i], found.flashes[i], kFrame) << "burst " << i;
      }
      EXPECT_NEAR(m.audioEnd, m.videoEnd, kFrame);
    }
  }
}

TEST_F(RecordingWriterSound, SegmentCutsLoseAndDoubleNoSound) {
  for (const std::string ext : {"avi", "flv", "mp4"}) {
    SCOPED_TRACE(ext);
    EncoderConfig c = Config(ext);
    c.segmentDir = dir_ + "/" + ext;
    fs::create_directories(c.segmentDir);
    c.segmentName = "seg";
    c.segmentDurationMs = 1000;
    EventLog log;
    constexpr int kFrames = 135;
    RecordAndStopAtAMoment(c, kFrames, 3, log);
    std::vector<std::string> files = log.segments;
    files.push_back(log.file);
    ASSERT_EQ(files.size(), 5u);
    std::vector<float> joined;
    std::vector<size_t> cuts;
    double soundSeconds = 0;
    int rate = 0;
    int packetsInFiles = 0;
    for (const std::string& path : files) {
      const MediaCheck m = CheckMedia(path);
      ASSERT_TRUE(m.opened) << path;
      EXPECT_EQ(m.decodeErrors, 0) << path;
      const double videoSeconds = m.videoFrames * kFrame;
      EXPECT_NEAR(m.audioEnd - m.videoStart, videoSeconds, kFrame) << path;
      soundSeconds += m.audioSeconds;
      packetsInFiles += m.audioPackets;
      rate = m.audioRate;
      if (!joined.empty()) cuts.push_back(joined.size());
      joined.insert(joined.end(), m.firstChannel.begin(), m.firstChannel.end());
    }
    // Every packet the encoder gave, in one file each.
    EXPECT_EQ(packetsInFiles, EncoderPacketCount(c, kFrames * 48000 / kFps));
    // All of the sound, give or take the encoder's priming and last frame.
    EXPECT_NEAR(soundSeconds, kFrames * kFrame, 2 * kFrame);
    ASSERT_GT(rate, 0);
    // The first samples after a cut decode without the packet before them; the tone is whole
    // again from the second packet on.
    const size_t skip = 2 * 1152;
    const size_t window = 2400;
    for (size_t cut : cuts) {
      ASSERT_GT(cut, skip + window);
      ASSERT_LT(cut + skip + window, joined.size());
      EXPECT_LT(PhaseDistance(TonePhase(joined, cut - skip - window, window, rate),
                              TonePhase(joined, cut + skip, window, rate)),
                0.3)
          << "at sample " << cut;
    }
  }
}

// A stop anywhere in the last second leaves a short last segment: its sound still covers its
// pictures, as every other segment's does, to within one sound packet (MP3's, in both). The first
// also holds the encoder's priming, which these containers play at its start.
TEST_F(RecordingWriterSound, EverySegmentsSoundCoversItsPicturesWhereverTheStopFalls) {
  constexpr double kPacket = 1152.0 / 48000;
  for (const std::string ext : {"avi", "flv"}) {
    for (const int afterCutMs : {5, 40, 70, 110, 520, 990}) {
      SCOPED_TRACE(ext + ", stop " + std::to_string(afterCutMs) + " ms into the last second");
      EncoderConfig c = Config(ext);
      c.segmentDir = dir_ + "/" + ext + std::to_string(afterCutMs);
      fs::create_directories(c.segmentDir);
      c.segmentName = "seg";
      c.segmentDurationMs = 1000;
      EventLog log;
      RecordAndStopAt(c, 2 * kNsPerSecond + static_cast<std::uint64_t>(afterCutMs) * 1'000'000, 3, log);
      std::vector<std::string> files = log.segments;
      files.push_back(log.file);
      ASSERT_EQ(files.size(), 3u);
      for (const std::string& path : files) {
        const MediaCheck m = CheckMedia(path);
        ASSERT_TRUE(m.opened) << path;
        const double pictures = m.videoFrames * kFrame;
        const double priming = path == files.front() ? kPacket : 0;
        EXPECT_GE(m.audioSeconds, pictures - kPacket) << path;
        EXPECT_LE(m.audioSeconds, pictures + kPacket + priming) << path;
      }
    }
  }
}

TEST_F(RecordingWriterSound, SizeSegmentsKeepTheirSizeAfterABurstOfSkippedFrames) {
  EncoderConfig c = Config("mkv");
  c.segmentDir = dir_;
  c.segmentName = "s";
  // Small pictures: many frames to a segment, so that one cut too early shows.
  c.width = kW / 2;
  c.height = kH / 2;
  c.segmentSizeBytes = 512 * 1024;
  c.gopSize = 15;
  // A constant quantiser: frame sizes follow the pictures alone, not a bit budget that a gap in
  // time refills.
  c.rateControl = "cqp";
  c.videoQuality = 44;
  EventLog log;
  // The capture side hands in frames the held worker has no room for.
  encoder::RecordingWriter::Events events = log.Events();
  WorkerHold hold(events);
  RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Start(c, events, &error)) << error;
  SyntheticSource source(c.width, c.height, kFps);
  source.Noise();
  while (!hold.Holding()) source.Burst(writer, 1);
  const int skippedBefore = writer.SkippedFrames();
  source.Burst(writer, RecordingWriter::kMaxQueuedFrames + 60);
  EXPECT_GE(writer.SkippedFrames() - skippedBefore, 60);
  hold.Release();
  source.Push(writer, 400);
  writer.Stop();
  ASSERT_TRUE(log.Wait());
  ASSERT_EQ(log.code, 0) << log.error;
  ASSERT_GE(log.segments.size(), 3u);
  std::uintmax_t total = fs::file_size(log.file);
  for (const auto& path : log.segments) total += fs::file_size(path);
  // One group of pictures, from the average size of a frame, with room for its variation.
  const auto size = static_cast<std::uintmax_t>(c.segmentSizeBytes);
  const std::uintmax_t gop = total / 400 * c.gopSize * 2;
  for (const auto& path : log.segments) {
    EXPECT_LE(fs::file_size(path), size + gop) << path;
    // Frames the encoder is still working on count towards a segment, the skipped ones never.
    EXPECT_GE(fs::file_size(path), size / 2) << path;
  }
}

// An encoder that falls behind makes the writer skip frames: the picture encoded last stays on
// over them until the end of the time recorded, or until the cut where the next file begins, so
// that every file's picture ends with its sound, whether the stop names a moment or comes at once.
TEST_F(RecordingWriterSound, SkippedFramesAtTheEndOfAFileLeaveThePictureOnTillItsSoundEnds) {
  struct Case {
    std::string name;
    bool atAMoment;   // else at once
    int framesAfter;  // handed in once the encoder has caught up: the skipped ones end a segment
  };
  constexpr int kSkipped = 20;
  for (const Case& k : {Case{"moment", true, 0}, Case{"once", false, 0}, Case{"cut", true, 60}}) {
    SCOPED_TRACE(k.name);
    EncoderConfig c = Config("mp4");
    c.segmentDir = dir_ + "/" + k.name;
    fs::create_directories(c.segmentDir);
    c.segmentName = "seg";
    c.segmentDurationMs = 1000;
    EventLog log;
    encoder::RecordingWriter::Events events = log.Events();
    WorkerHold hold(events);
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Start(c, events, &error)) << error;
    SyntheticSource source(kW, kH, kFps);
    int frames = 0;
    while (!hold.Holding()) {
      if (writer.QueuedFrames() + 1 < RecordingWriter::kMaxQueuedFrames) {
        source.Burst(writer, 1);
        ++frames;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    const int skippedBefore = writer.SkippedFrames();
    source.Burst(writer, RecordingWriter::kMaxQueuedFrames + kSkipped);
    frames += RecordingWriter::kMaxQueuedFrames + kSkipped;
    ASSERT_GE(writer.SkippedFrames() - skippedBefore, kSkipped);
    if (k.framesAfter > 0) {
      hold.Release();
      source.Push(writer, k.framesAfter);
      frames += k.framesAfter;
    }
    if (k.atAMoment) {
      writer.Stop(source.FrameTime(frames));
      source.Burst(writer, 1);
    } else {
      writer.Stop();
    }
    hold.Release();
    ASSERT_TRUE(log.Wait());
    ASSERT_EQ(log.code, 0) << log.error;

    std::vector<std::string> files = log.segments;
    files.push_back(log.file);
    double pictureSeconds = 0;
    for (const std::string& path : files) {
      const MediaCheck m = CheckMedia(path);
      ASSERT_TRUE(m.opened) << path;
      pictureSeconds += m.videoEnd - m.videoStart;
      EXPECT_NEAR(m.videoEnd, m.audioEnd, kFrame) << path;
    }
    EXPECT_NEAR(pictureSeconds, frames * kFrame, kFrame);
  }
}
