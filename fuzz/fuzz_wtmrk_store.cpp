// The watermark store, "data-wtmrks.xml", over any bytes: the program's file of them loads whatever
// it holds, only watermarks are read, and what they are saved as loads back to the same file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/helpers/text_conversions.h"
#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "dialogs/watermark/wtmrk_store_file.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/data_files/wtmrk_store_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The data folder lives in a home of its own, under the run's temporary folder, and is emptied
  // for each input: the copies of damaged files would fill it.
  static const ScratchHome home;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path folder = WideToOem(GetAppDataDir());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(WideToOem(GetWatermarkDataPath()), std::ios::binary) << bytes;
  LoadWtmrkStore(GetWatermarkDataPath());
  CheckWtmrkStore(bytes);
  return 0;
}
