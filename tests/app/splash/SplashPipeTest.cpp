// The recorder's side of the splash: the bytes a client opening the pipe as the splash does reads,
// one server per name, and a splash that never answers cannot hold up the start.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup/CSplashPipe.h"
#include "foundation/process/CPipeServer.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/handles.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kGenericRead = 0x80000000;
constexpr DWORD kOpenExisting = 3;

// A private runtime folder (where pipes live) and program folder for one test.
class SplashPipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmaris-splash-XXXXXX").string();
    scratch_ = mkdtemp(pattern.data());
    if (const char* old = getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", scratch_.c_str(), 1);
    oldFolder_ = fs::current_path();
    fs::current_path(scratch_);
  }
  void TearDown() override {
    fs::current_path(oldFolder_);
    if (oldRuntime_.empty()) unsetenv("XDG_RUNTIME_DIR");
    else setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    std::error_code error;
    fs::remove_all(scratch_, error);
  }
  static HANDLE OpenAsTheSplash() {
    return CreateFileW(CPipeServer::kPipeName, kGenericRead, 0, nullptr, kOpenExisting, 0, nullptr);
  }
  static std::string ReadExactly(HANDLE pipe, size_t size) {
    std::string got(size, '\0');
    size_t at = 0;
    DWORD read = 0;
    while (at < size && ReadFile(pipe, got.data() + at, static_cast<DWORD>(size - at), &read, nullptr) && read > 0)
      at += read;
    got.resize(at);
    return got;
  }

  fs::path scratch_;
  fs::path oldFolder_;
  std::string oldRuntime_;
};

TEST_F(SplashPipeTest, AClientThatOpenedThePipeReadsEachLineByteForByte) {
  CSplashPipe splash;
  splash.SendSplashProgress(1);  // nobody there yet: replaced by the next progress
  const HANDLE client = OpenAsTheSplash();
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  splash.SendSplashProgress(-5);
  splash.SendSplashProgress(250);
  splash.SendSplashState("接口信息加载中...");
  splash.SendSplashState("two\nlines");
  splash.FinishSplash();  // no splash process: nothing to wait for
  const std::string expected =
      "progress:0\nprogress:250\nstate:\xE6\x8E\xA5\xE5\x8F\xA3\xE4\xBF\xA1\xE6\x81\xAF\xE5\x8A\xA0\xE8\xBD\xBD"
      "\xE4\xB8\xAD...\nstate:two lines\nexit:\n";
  EXPECT_EQ(ReadExactly(client, expected.size()), expected);
  CloseHandle(client);
}

// A splash still starting misses what is sent: it gets the newest state and progress with the
// next line once it has opened the pipe, state first, and nothing twice.
TEST_F(SplashPipeTest, ASplashThatOpensThePipeLateGetsTheNewestStateAndProgressWithTheNextLine) {
  CSplashPipe splash;
  splash.SendSplashState("one");
  splash.SendSplashProgress(30);
  splash.SendSplashState("two");
  splash.SendSplashProgress(60);
  const HANDLE client = OpenAsTheSplash();
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  splash.SendSplashProgress(80);
  splash.SendSplashState("three");
  splash.FinishSplash();
  const std::string expected = "state:two\nprogress:80\nstate:three\nexit:\n";
  EXPECT_EQ(ReadExactly(client, expected.size()), expected);
  CloseHandle(client);
}

TEST_F(SplashPipeTest, ASecondServerForTheNameIsRefused) {
  CPipeServer first;
  ASSERT_NE(first.GetHandle(), INVALID_HANDLE_VALUE);
  CPipeServer second;
  EXPECT_EQ(second.GetHandle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetSplashPipe(), GetSplashPipe());
}

TEST_F(SplashPipeTest, FinishEndsASplashThatNeverConnectedWithinItsBound) {
  // A splash that neither opens the pipe nor ends by itself.
  {
    std::ofstream program(scratch_ / "VuDirorAdidezo");
    program << "#!/bin/sh\nexec sleep 600\n";
  }
  fs::permissions(scratch_ / "VuDirorAdidezo", fs::perms::owner_all);
  CSplashPipe splash;
  splash.LaunchLoadingSplash();
  const auto start = std::chrono::steady_clock::now();
  splash.FinishSplash();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(CSplashPipe::kFinishWaitMs));
  EXPECT_LT(waited, std::chrono::seconds(60));  // returned at all, not after the splash's own minute
}

}  // namespace
