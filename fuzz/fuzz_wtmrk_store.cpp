// The watermark store, "data-wtmrks.xml", over any bytes: only watermarks are read, and what they
// are saved as loads back to the same file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/data_files/wtmrk_store_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckWtmrkStore(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
