// The scheduled-recording queue "timer-queue-job.xml" over any bytes: the records kept are in range
// and apart, and the saved queue loads back to the same records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/data_files/data_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The data folder lives in a home of its own, under the run's temporary folder.
  static const ScratchHome home;
  CheckTimerQueue(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
