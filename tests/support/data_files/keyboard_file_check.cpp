#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "tests/support/data_files/keyboard_file_check.h"
#include "ui/keystroke/CFileKeyboard.h"

namespace fs = std::filesystem;

namespace {

std::string BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void CheckKeyboardRanges(const CFileKeyboard& style) {
  Promise(style.chooseFont.iPointSize >= CFileKeyboard::kMinPointSize &&
              style.chooseFont.iPointSize <= CFileKeyboard::kMaxPointSize,
          "the text size lies in the range the display draws");
  Promise(std::isfinite(style.alphaBkgnd) && style.alphaBkgnd >= 0.0f && style.alphaBkgnd <= 1.0f,
          "the background's transparency lies from 0 to 1");
  Promise(style.logFont.lfFaceName[LF_FACESIZE - 1] == L'\0', "the face name ends inside its record");
}

}  // namespace

void CheckKeyboardFile(const std::string& bytes, const std::string& folder) {
  const fs::path path = fs::path(folder) / "config-keyboard.ini";
  std::error_code error;
  fs::remove(path, error);
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    Promise(out.good(), "the keyboard file is written for the check");
  }
  std::string saved;
  {
    // The file is written back whole when the record goes.
    CFileKeyboard style(path.wstring());
    CheckKeyboardRanges(style);
  }
  saved = BytesOf(path);
  {
    CFileKeyboard reloaded(path.wstring());
    CheckKeyboardRanges(reloaded);
  }
  Promise(BytesOf(path) == saved, "the saved keyboard settings load back to the same values");
}
