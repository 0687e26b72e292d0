// What the splash reads: its command line, and the recorder's lines however the bytes arrive.
#include <gtest/gtest.h>

#include <string>

#include "app/splash/splash_command_line.h"
#include "app/splash/splash_lines.h"

namespace {

TEST(SplashCommandLine, ReadsTheRecordersArgumentsInAnyOrderAndSkipsTheRest) {
  struct Case {
    std::vector<std::wstring> args;
    std::wstring pipe;
    DWORD pid;
    std::wstring dir;
  } const cases[] = {
      {{L"--pipename", L"\\\\.\\pipe\\VelmarisKorbLy", L"--pid", L"4242", L"--resoure_dir", L"loading_uires"},
       L"\\\\.\\pipe\\VelmarisKorbLy", 4242, L"loading_uires"},
      {{L"--resoure_dir", L"d", L"--extra", L"--pid", L"7"}, L"", 7, L"d"},
      {{L"--pid", L"12x", L"--pipename"}, L"", 0, L""},
      {{}, L"", 0, L""},
  };
  for (const Case& c : cases) {
    const SplashCommandLine line = ParseSplashCommandLine(c.args);
    EXPECT_EQ(line.pipeName, c.pipe);
    EXPECT_EQ(line.pid, c.pid);
    EXPECT_EQ(line.resourceDir, c.dir);
  }
}

TEST(SplashLines, WholeLinesOnlyInOrderWhateverThePiecesAndUnknownOnesIgnored) {
  const std::string stream = "progress:30\nstate:用户信息加载中...\nhello\nprogress:250\nexit:\n";
  for (size_t piece : {stream.size(), size_t{1}, size_t{7}}) {
    SCOPED_TRACE(piece);
    SplashLines lines;
    std::vector<SplashMessage> got;
    for (size_t at = 0; at < stream.size(); at += piece) {
      const auto messages = lines.Feed(stream.data() + at, std::min(piece, stream.size() - at));
      got.insert(got.end(), messages.begin(), messages.end());
    }
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, SplashMessage::kProgress);
    EXPECT_EQ(got[0].progress, 30);
    EXPECT_EQ(got[1].kind, SplashMessage::kState);
    EXPECT_EQ(got[1].state, "用户信息加载中...");
    EXPECT_EQ(got[2].progress, 250);
    EXPECT_EQ(got[3].kind, SplashMessage::kExit);
  }
  SplashLines lines;
  EXPECT_TRUE(lines.Feed("exit:", 5).empty());  // not a line until its line feed
}

}  // namespace
