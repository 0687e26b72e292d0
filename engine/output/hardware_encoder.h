#pragma once
// The choice of a hardware video encoder for a recording: the candidates of the muxer's video
// codec are opened in turn with the recording's size and quality, and the first that opens is
// used. Nothing is written to or removed from the disk.
//
// Threading: any thread; the AMD runtime answer is cached for the process.
#include <string>
#include <vector>

// The hardware encoder for a recording at `path`, or "" when none opens (or FFmpeg has no muxer
// for the path). An empty `mode` takes the hardware mode of the codec.
std::string SelectHardwareEncoder(const std::string& path, int width, int height, int fps, int qualityLevel,
                                  const std::string& mode);
// The hardware encoder names to try for an FFmpeg video codec id, in order.
std::vector<std::string> HardwareEncoderCandidates(int codecId);
// Whether the AMD encoder runtime is usable; there is none on this system.
bool IsAmfRuntimeUsable();
// Whether the named encoder opens with these parameters, for a stream of the muxer of `path`.
bool TestOpenEncoder(const std::string& path, const std::string& encoderName, int fps, int qualityLevel,
                     const std::string& mode, int width, int height);
