// The mode list "data-info-modes.xml" over any bytes: every scene item kept is of a source type,
// and the saved list loads back to the same scenes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/data_files/data_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The data folder lives in a home of its own, under the run's temporary folder.
  static const ScratchHome home;
  CheckModeList(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
