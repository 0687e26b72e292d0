#pragma once
// Files the muxer tests read with libavformat, and the copy of one file's streams through a
// muxer that most of them make.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

class MCMuxer;

struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ParametersFree {
  void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
};
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Parameters = std::unique_ptr<AVCodecParameters, ParametersFree>;

// An input opened with its streams found; `context` is null when the file cannot be read.
struct InputFile {
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  AVFormatContext* context = nullptr;
};

// Packets of each stream, by stream index.
std::vector<std::int64_t> CountPackets(const std::string& path);

// Every stream and packet of `path` through `muxer`, which has its output format already:
// AddStream, WriteHead, WritePacket, WriteTrailer. The first failing result, else 0.
int CopyThroughMuxer(const std::string& path, MCMuxer& muxer);
