// The program's own data files as the fuzz targets start from them: the files the program writes
// and the damaged ones, each loaded, held to its ranges, saved and loaded back to the same records.
// A broken promise ends the test with its text after the name of the seed that broke it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/data_files/data_file_checks.h"
#include "tests/support/data_files/font_file_check.h"
#include "tests/support/data_files/keyboard_file_check.h"
#include "tests/support/data_files/wtmrk_store_check.h"

namespace fs = std::filesystem;

namespace {

struct Target {
  const char* name;
  void (*check)(const std::string& bytes);
};

// The test's scratch home holds the keystroke display's and the font store's files.
void CheckKeyboardFileAtHome(const std::string& bytes) { CheckKeyboardFile(bytes, getenv("HOME")); }
void CheckFontFileAtHome(const std::string& bytes) { CheckFontFile(bytes, getenv("HOME")); }

// Names the case in the test list by its target.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

const Target kTargets[] = {
    {"fuzz_timer_queue", CheckTimerQueue},
    {"fuzz_mode_list", CheckModeList},
    {"fuzz_file_list", CheckFileList},
    {"fuzz_setting_file", CheckSettingFile},
    {"fuzz_keyboard_file", CheckKeyboardFileAtHome},
    {"fuzz_font_file", CheckFontFileAtHome},
    {"fuzz_wtmrk_store", CheckWtmrkStore},
};

std::vector<fs::path> SeedsOf(const char* target) {
  std::vector<fs::path> seeds;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VELMARIS_FUZZ_SEEDS) / target))
    seeds.push_back(entry.path());
  std::sort(seeds.begin(), seeds.end());
  return seeds;
}

std::string BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class DataFileSeeds : public ::testing::TestWithParam<Target> {};

TEST_P(DataFileSeeds, EverySeedLoadsInRangeAndRoundTrips) {
  ScratchHome home;
  const std::vector<fs::path> seeds = SeedsOf(GetParam().name);
  EXPECT_FALSE(seeds.empty());
  for (const fs::path& seed : seeds) {
    std::cerr << GetParam().name << ": " << seed.filename().string() << std::endl;
    GetParam().check(BytesOf(seed));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, DataFileSeeds, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
