#pragma once
// Hardware encoder names to try and hardware decoders usable on this machine. Any thread.
#include <string>
#include <vector>

extern "C" {
#include <libavutil/hwcontext.h>
}

// Candidate hardware encoders for a codec id, in the order to try them (none for codecs without
// hardware encoders). Whether each exists is for the caller to find out.
std::vector<std::string> ListHardwareEncoders(int codecId);
// Whether the AMD encoder runtime is recent enough for its encoders to be offered.
bool GetAmfRuntimeVersionOk();

// The hardware decoders of FFmpeg for a codec id whose device opens here.
std::vector<std::string> ListHardwareDecoders(int codecId);
bool HasHwDevice(AVHWDeviceType type);

void PushEncoderName(std::vector<std::string>& names, const std::string& name);
void PushVp9QsvName(std::vector<std::string>& names);
