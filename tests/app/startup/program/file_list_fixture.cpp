#include "tests/app/startup/program/file_list_fixture.h"

#include <chrono>
#include <fstream>

#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

namespace program_test {
namespace {

constexpr unsigned long kHeaderGrey = 0xF5F5F5;
constexpr int kLastColumnWeight = 100;
constexpr int kColumnWeights = 720;

}  // namespace

fs::path ListRecording(const Folders& folders, const std::string& title) {
  fs::create_directories(folders.Videos());
  const fs::path file = folders.Videos() / (title + ".mp4");
  std::ofstream(file) << "recorded";
  fs::create_directories(folders.DataFolder());
  std::ofstream(folders.DataFolder() / "data-info-files.xml")
      << "<?xml version=\"1.0\"?>\n<content>\n\t<item path=\"" << file.string()
      << "\" time=\"00:00:17\" date=\"2026/12/13/ 14:50:28\" size=\"457.24KB\" duration=\"17\" />\n</content>\n";
  return file;
}

bool ShowFileListPage(XTestInput& input, const RECT& main) {
  input.Click(main.left + kPageButtonsWidth / 2, main.top + kPagesTop + kPageButtonHeight + kPageButtonHeight / 2);
  input.MovePointer(3800, 1000);
  return Eventually([&] { return ScreenPixel(main.left + kPageButtonsWidth + 4, main.top + kPagesTop + 4) == kHeaderGrey; },
                    std::chrono::seconds(60));
}

POINT FirstRowButton(const RECT& main, int middle) {
  const int listWidth = main.right - main.left - kPageButtonsWidth;
  const int lastColumn = kLastColumnWeight * listWidth / kColumnWeights;
  return POINT{main.right - lastColumn + middle, main.top + kPagesTop + kListHeaderHeight + kListRowHeight / 2};
}

}  // namespace program_test
