#include "engine/media/fixers/MCaacFmtBugfixer.h"

#include <cstdint>
#include <cstdio>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

constexpr size_t kSearchBlock = 1024;
constexpr size_t kHeaderSize = 7;
constexpr unsigned char kSyncByte = 0xFF;
constexpr unsigned char kSyncMask = 0xF6;
constexpr unsigned char kSyncBits = 0xF0;
constexpr std::int64_t kSamplesPerFrameMicros = 1024LL * 1000 * 1000;  // 1024 samples, in µs × Hz
constexpr int kSampleRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                22050, 16000, 12000, 11025, 8000,  7350};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool IsSync(unsigned char first, unsigned char second) {
  return first == kSyncByte && (second & kSyncMask) == kSyncBits;
}

// Offset of the first sync word, -1 when there is none.
long long FindFirstSync(FILE* file) {
  unsigned char block[kSearchBlock + 1];
  long long blockStart = 0;
  size_t carried = 0;  // a last byte kept so that a sync word across two blocks is found
  for (;;) {
    const size_t read = std::fread(block + carried, 1, kSearchBlock, file);
    const size_t filled = carried + read;
    for (size_t i = 0; i + 1 < filled; ++i) {
      if (IsSync(block[i], block[i + 1])) return blockStart - static_cast<long long>(carried) + static_cast<long long>(i);
    }
    if (read < kSearchBlock) return -1;
    blockStart += static_cast<long long>(read);
    block[0] = block[filled - 1];
    carried = 1;
  }
}

struct FrameCount {
  std::int64_t frames = 0;
  int sampleRate = 0;
};

// Walks the frames from `offset` by their lengths until the data stops looking like ADTS.
// A reserved sampling frequency leaves the sample rate at 0.
FrameCount CountFrames(FILE* file, long long offset) {
  FrameCount count;
  unsigned char header[kHeaderSize];
  while (fseeko(file, offset, SEEK_SET) == 0 && std::fread(header, 1, kHeaderSize, file) == kHeaderSize &&
         IsSync(header[0], header[1])) {
    const int frequencyIndex = (header[2] >> 2) & 0x0F;
    const int frameLength = ((header[3] & 0x03) << 11) | (header[4] << 3) | (header[5] >> 5);
    if (frameLength < static_cast<int>(kHeaderSize)) break;  // a frame must at least hold its header
    if (frequencyIndex >= static_cast<int>(std::size(kSampleRates))) return {};
    count.sampleRate = kSampleRates[frequencyIndex];
    ++count.frames;
    offset += frameLength;
  }
  return count;
}

}  // namespace

bool MCaacFmtBugfixer::FixFile(AVFormatContext* context) {
  if (!context || !context->iformat || !context->url) return false;
  File file(std::fopen(context->url, "rb"));
  if (!file) return false;
  const long long first = FindFirstSync(file.get());
  if (first < 0) return false;
  const FrameCount count = CountFrames(file.get(), first);
  if (count.frames == 0 || count.sampleRate <= 0) return false;
  const std::int64_t frameMicros = (kSamplesPerFrameMicros + count.sampleRate - 1) / count.sampleRate;
  context->duration = count.frames * frameMicros;
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    AVStream* stream = context->streams[i];
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    stream->duration = av_rescale_q(context->duration, AVRational{1, AV_TIME_BASE}, stream->time_base);
  }
  return true;
}
