#include <cmath>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/fonts/font_size_bound.h"
#include "tests/support/data_files/keyboard_file_check.h"
#include "tests/support/data_files/record_round_trip.h"
#include "ui/keystroke/CFileKeyboard.h"

namespace fs = std::filesystem;

namespace {

void CheckKeyboardRanges(const CFileKeyboard& style) {
  Promise(style.chooseFont.iPointSize >= CFileKeyboard::kMinPointSize &&
              style.chooseFont.iPointSize <= CFileKeyboard::kMaxPointSize,
          "the text size lies in the range the display draws");
  Promise(std::isfinite(style.alphaBkgnd) && style.alphaBkgnd >= 0.0f && style.alphaBkgnd <= 1.0f,
          "the background's transparency lies from 0 to 1");
  Promise(style.logFont.lfHeight >= -kMostFontHeight && style.logFont.lfHeight <= kMostFontHeight,
          "the font record's height lies within the font size bound");
  Promise(style.logFont.lfFaceName[LF_FACESIZE - 1] == L'\0', "the face name ends inside its record");
}

}  // namespace

void CheckKeyboardFile(const std::string& bytes, const std::string& folder) {
  record_round_trip::Check<CFileKeyboard>(bytes, fs::path(folder) / "config-keyboard.ini", CheckKeyboardRanges);
}
