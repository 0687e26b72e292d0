#pragma once
// The recorded-file list of the real program: a recording a former run left listed, the list's
// page shown, and the places of its first row's controls.
#include <string>

#include "tests/app/startup/program/look_fixture.h"

namespace program_test {

// The list's header is 36 high and its rows 48.
inline constexpr int kListHeaderHeight = 36;
inline constexpr int kListRowHeight = 48;
// The row's buttons in the last column: "播放" 14, "编辑" 38 and "更多" 62 px into it, 24 wide.
inline constexpr int kEditButtonMiddle = 50;
inline constexpr int kOperateButtonMiddle = 74;

// A recording named `title` in the videos folder and listed in the data folder, with the texts a
// former run wrote for it.
fs::path ListRecording(const Folders& folders, const std::string& title);
// Clicks the file list's page button and waits until the list's header is drawn.
bool ShowFileListPage(XTestInput& input, const RECT& main);
// The centre of a first-row button `middle` px into the last column, whose weight is 100 of 720.
POINT FirstRowButton(const RECT& main, int middle);

}  // namespace program_test
