// Crash reports left in the data folder: any text reads as a report or as none without throwing,
// the header alone reads as the whole report does, and every frame comes out named, at most
// kMaxReportFrames of them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/vendor/catchhelper/report/crash_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream whole(text);
  const std::optional<CrashReport> report = ParseCrashReport(whole, true);
  std::istringstream head(text);
  const std::optional<CrashReport> header = ParseCrashReport(head, false);
  Promise(report.has_value() == header.has_value(), "the header reads as a report exactly when the whole does");
  if (!report) return 0;
  Promise(report->signal != 0, "a report names its signal");
  Promise(header->maps.empty(), "the header leaves the memory map unread");
  Promise(header->signal == report->signal && header->code == report->code &&
              header->faultAddress == report->faultAddress && header->instruction == report->instruction &&
              header->stack == report->stack && header->thread == report->thread && header->frames == report->frames,
          "the header's fields are the whole report's");
  Promise(report->frames.size() <= kMaxReportFrames, "no more frames than kept");
  const auto frames = FrameModuleOffsets(*report);
  Promise(frames.size() == report->frames.size(), "every frame is named once");
  for (const std::string& frame : frames) Promise(!frame.empty(), "no frame is named by nothing");
  return 0;
}
