#pragma once
// The start of an older conversion: the first input, the replacement audio (when the job names
// one) and the output, made for them at `path`, its tags set and its header written. An output
// that would have no sound gets a silent audio track when the job keeps audio and the input has
// pictures. False, with nothing written, when any of it fails.
// Threading: the conversion thread.
#include <string>

struct MCConvertJob;
struct MCLegacyContext;

bool OpenLegacyOutput(MCLegacyContext& context, const std::string& input, const std::string& path,
                      MCConvertJob& job);
