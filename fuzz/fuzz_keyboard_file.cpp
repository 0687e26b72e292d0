// The keystroke display's "config-keyboard.ini" over any bytes: every loaded value lies in its
// range, and the saved settings load back to the same values.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/data_files/keyboard_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchHome home;
  CheckKeyboardFile(std::string(reinterpret_cast<const char*>(data), size), getenv("HOME"));
  return 0;
}
