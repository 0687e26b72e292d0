#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/process/CChildProcess.h"
#include "foundation/text/text_convert.h"
#include "tests/platform/win32/shell/temp_folder.h"
#include "platform/win32/shell/files.h"

namespace fs = std::filesystem;

namespace {

class ChildProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    // The program sits in a folder and under a name with blanks, as "Program Files" would.
    program_ = dir_ / "my tools" / "echo args";
    fs::create_directories(program_.parent_path());
    fs::copy_file(ARGV_ECHO_PATH, program_);
  }

  // Runs the echo program with the arguments; returns what it printed.
  std::string Run(const std::vector<std::wstring>& arguments, DWORD* exitCode = nullptr) {
    const fs::path outPath = dir_ / "out.bin";
    HANDLE out = CreateFileW(outPath.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(out, INVALID_HANDLE_VALUE);
    {
      CChildProcess child;
      child.SetStdOutput(out);
      EXPECT_EQ(child.Create(program_.wstring(), arguments), CChildProcess::kStarted);
      DWORD code = 12345;
      EXPECT_TRUE(child.Wait(code));
      if (exitCode) *exitCode = code;
    }
    CloseHandle(out);
    std::ifstream in(outPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempFolder folder_;
  fs::path dir_;
  fs::path program_;
};

}  // namespace

TEST_F(ChildProcessTest, ArgumentsReachTheChildUnchanged) {
  const std::vector<std::wstring> arguments = {
      L"--x", L"1", L"two words", L"\"quoted\"", L"it's", L"a\\b\\", L"$(touch /tmp/velmaris-pwned)", L"; exit 3",
      L"*", L"", L"录像 \t tab", L"--pipename=\\\\.\\pipe\\VelmarisKorbLy"};
  std::string expected;
  for (const auto& a : arguments) expected += WideToUtf8Str(a) + '\0';
  const std::string printed = Run(arguments);
  ASSERT_NE(printed.find("fds:"), std::string::npos);
  EXPECT_EQ(printed.substr(0, printed.find("fds:")), expected);
  EXPECT_FALSE(fs::exists("/tmp/velmaris-pwned"));
}

TEST_F(ChildProcessTest, ChildInheritsNoOtherDescriptors) {
  // A descriptor this process holds open must not leak into the child.
  HANDLE held = CreateFileW((dir_ / "held").wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string printed = Run({L"x"});
  EXPECT_EQ(printed.substr(printed.find("fds:")), "fds:");
  CloseHandle(held);
}

TEST_F(ChildProcessTest, ExitCodesAndTermination) {
  ::setenv("ARGV_ECHO_EXIT", "7", 1);
  DWORD code = 0;
  Run({}, &code);
  ::unsetenv("ARGV_ECHO_EXIT");
  EXPECT_EQ(code, 7u);

  CChildProcess sleeper;
  ASSERT_EQ(sleeper.Create(L"/bin/sleep", {L"30"}), CChildProcess::kStarted);
  EXPECT_TRUE(sleeper.Terminate());
  ASSERT_TRUE(sleeper.Wait(code));
  EXPECT_EQ(code, 1u);

  CChildProcess none;
  EXPECT_TRUE(none.Terminate());
  EXPECT_TRUE(none.Wait(code));
}

TEST_F(ChildProcessTest, MissingProgramAndOverlongCommandLine) {
  CChildProcess child;
  EXPECT_EQ(child.Create((dir_ / "missing program").wstring(), {L"--x"}), CChildProcess::kProgramNotFound);
  const std::wstring program = program_.wstring();
  // Exactly the limit still starts; one character more does not.
  const std::wstring fits(CChildProcess::kMaxCommandLine - program.size() - 1, L'a');
  {
    CChildProcess atLimit;
    EXPECT_EQ(atLimit.Create(program, {fits}), CChildProcess::kStarted);
  }
  EXPECT_EQ(child.Create(program, {fits + L"a"}), CChildProcess::kStartFailed);
  fs::permissions(dir_ / "my tools" / "echo args", fs::perms::owner_read);
  EXPECT_EQ(child.Create(program, {}), CChildProcess::kStartFailed);
}

TEST_F(ChildProcessTest, ShellOpenRefusesMissingFiles) {
  CChildProcess missing;
  EXPECT_EQ(missing.ShellOpen((dir_ / "nothing.mp4").wstring(), {}, false), CChildProcess::kProgramNotFound);
}

TEST_F(ChildProcessTest, ShellOpenHandsDocumentsAndEvenProgramsToTheDesktopOpener) {
  // A stand-in opener early in PATH records what it was asked to open.
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  const fs::path record = dir_ / "opened.txt";
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  const fs::path document = dir_ / "my clip; rm -rf x.mp4";
  std::ofstream(document) << "video";
  // A program file, execute bit and all, goes the way of a document.
  for (const fs::path& file : {document, program_}) {
    SCOPED_TRACE(file);
    DWORD code = 99;
    {
      CChildProcess opener;
      EXPECT_EQ(opener.ShellOpen(file.wstring(), {L"a b"}, false), CChildProcess::kStarted);
      EXPECT_TRUE(opener.Wait(code));
    }
    EXPECT_EQ(code, 0u);
    std::ifstream in(record);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), file.string());
  }
  ::setenv("PATH", oldPath.c_str(), 1);
}
