// "Open" of a file that carries an execute bit, as every file on an exFAT or NTFS drive does: a
// script named like a recording is handed to the desktop's opener and never run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/process/shell_execute.h"
#include "platform/win32/process/show_commands.h"
#include "platform/win32/shell/handles.h"
#include "tests/platform/win32/shell/temp_folder.h"
#include "tests/support/recording_opener.h"

namespace {

namespace fs = std::filesystem;

TEST(ShellOpen, AnExecutableFileNamedLikeARecordingGoesToTheOpenerAndIsNeverRun) {
  TempFolder folder;
  RecordingOpener opener(folder.path());
  opener.UseInThisProcess();
  const fs::path marker = folder / "ran";
  const fs::path script = folder / "recording_20240101.mp4";
  std::ofstream(script) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);

  const std::wstring file = script.wstring();
  const std::vector<std::wstring> arguments{L"--x"};
  SHELLEXECUTEINFOW info{sizeof(SHELLEXECUTEINFOW), SEE_MASK_NOCLOSEPROCESS, nullptr, L"open", file.c_str(), &arguments,
                         nullptr, SW_SHOWNORMAL, nullptr, nullptr};
  ASSERT_TRUE(ShellExecuteExW(&info));
  ASSERT_NE(info.hProcess, nullptr);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 30000), WAIT_OBJECT_0);
  CloseHandle(info.hProcess);
  // The one-call form the program's other "open"s use.
  EXPECT_GT(reinterpret_cast<LONG_PTR>(ShellExecuteW(nullptr, L"open", file.c_str(), L"--x", nullptr, SW_SHOWNORMAL)),
            32);
  std::vector<std::string> opened;
  for (int wait = 0; wait < 3000 && (opened = opener.Opened()).size() < 2; ++wait) usleep(10 * 1000);
  EXPECT_EQ(opened, (std::vector<std::string>{script.string(), script.string()}));
  EXPECT_FALSE(fs::exists(marker)) << "the file was run";
}

}  // namespace
