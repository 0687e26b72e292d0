#include "tests/support/data_files/font_file_check.h"

#include <filesystem>
#include <string>

#include "dialogs/watermark/CFileFontSetting.h"
#include "fuzz/fuzz_check.h"
#include "platform/fonts/font_size_bound.h"
#include "tests/support/data_files/record_round_trip.h"

namespace {

void CheckFontRanges(const CFileFontSetting& store) {
  Promise(store.chooseFont.iPointSize >= CFileFontSetting::kMinPointSize &&
              store.chooseFont.iPointSize <= CFileFontSetting::kMaxPointSize,
          "the text size lies in the range a watermark is drawn at");
  Promise(store.logFont.lfHeight >= -kMostFontHeight && store.logFont.lfHeight <= kMostFontHeight,
          "the font record's height lies within the font size bound");
  Promise(store.logFont.lfFaceName[LF_FACESIZE - 1] == L'\0', "the face name ends inside its record");
  Promise(store.logFont.lfFaceName[0] != L'\0', "the store names a face");
}

}  // namespace

void CheckFontFile(const std::string& bytes, const std::string& folder) {
  record_round_trip::Check<CFileFontSetting>(bytes, std::filesystem::path(folder) / "config-font.ini",
                                             CheckFontRanges);
}
