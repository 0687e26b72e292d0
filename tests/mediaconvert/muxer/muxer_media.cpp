#include "tests/mediaconvert/muxer/muxer_media.h"

#include "mediaconvert/muxer/MCMuxer.h"

InputFile::InputFile(const std::string& path) {
  if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return;
  if (avformat_find_stream_info(context, nullptr) < 0) avformat_close_input(&context);
}

InputFile::~InputFile() { avformat_close_input(&context); }

std::vector<std::int64_t> CountPackets(const std::string& path) {
  InputFile input(path);
  if (!input.context) return {};
  std::vector<std::int64_t> counts(input.context->nb_streams, 0);
  Packet packet(av_packet_alloc());
  while (av_read_frame(input.context, packet.get()) >= 0) {
    ++counts[static_cast<size_t>(packet->stream_index)];
    av_packet_unref(packet.get());
  }
  return counts;
}

int CopyThroughMuxer(const std::string& path, MCMuxer& muxer) {
  InputFile input(path);
  if (!input.context) return AVERROR_INVALIDDATA;
  std::vector<int> outputIndex;
  for (unsigned i = 0; i < input.context->nb_streams; ++i) {
    const AVStream* stream = input.context->streams[i];
    Parameters parameters(avcodec_parameters_alloc());
    avcodec_parameters_copy(parameters.get(), stream->codecpar);
    AVRational timeBase = stream->time_base;
    const int index = muxer.AddStream(parameters.get(), timeBase);
    if (index < 0) return index;
    outputIndex.push_back(index);
  }
  if (const int code = muxer.WriteHead(); code < 0) return code;
  Packet packet(av_packet_alloc());
  while (av_read_frame(input.context, packet.get()) >= 0) {
    const auto from = static_cast<size_t>(packet->stream_index);
    const int to = outputIndex[from];
    av_packet_rescale_ts(packet.get(), input.context->streams[from]->time_base,
                         muxer.formatContext->streams[to]->time_base);
    packet->stream_index = to;
    packet->pos = -1;
    if (const int code = muxer.WritePacket(packet.get()); code < 0) return code;
  }
  return muxer.WriteTrailer();
}
