// The recorded-file list "data-info-files.xml" over any bytes: only files on the disk are listed,
// and the saved list loads back to the same items.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/data_files/data_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The data folder lives in a home of its own, under the run's temporary folder.
  static const ScratchHome home;
  CheckFileList(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
