// A conversion that fails leaves nothing new behind and says why, on the console file when the
// caller names one and as a line on standard error when not, without taking the process's
// standard output away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/converter/converter_media.h"

namespace {

struct FailureRow {
  const char* name;
  bool inputThere;
  const char* output;  // in the test's folder
};

class FailedConversion : public testing::TestWithParam<FailureRow> {};

TEST_P(FailedConversion, LeavesNothingNewAndRecordsTheError) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  if (GetParam().inputThere) {
    ASSERT_TRUE(MakeInput(input, 1));
  }
  const std::vector<std::string> before = FolderEntries(folder.Path());
  MCConverter converter;
  RecordingProgress progress;
  converter.progress = &progress;
  const int code = converter.Convert(input, folder.File(GetParam().output), SoftwareJob());
  EXPECT_LT(code, 0);
  EXPECT_EQ(converter.GetErrorInfo().code, code);
  EXPECT_FALSE(converter.GetErrorInfo().functionName.empty());
  EXPECT_EQ(progress.Closings(), 0);
  EXPECT_EQ(FolderEntries(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Table, FailedConversion,
                         testing::Values(FailureRow{"MissingInput", false, "out.mp4"},
                                         FailureRow{"MissingOutputFolder", true, "missing/out.mp4"},
                                         FailureRow{"UnknownOutputFormat", true, "out.notaformat"}),
                         [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

TEST(ConsoleFile, TakesTheErrorTextsAndLeavesStandardOutputWorking) {
  TempFolder folder;
  const std::string console = folder.File("console.txt");
  MCConverter converter;
  ASSERT_LT(converter.Convert(folder.File("missing.mp4"), folder.File("out.mp4"), SoftwareJob(), console.c_str()), 0);
  const MCErrorInfo error = converter.GetErrorInfo();
  ASSERT_FALSE(error.errorText.empty());
  EXPECT_EQ(ReadWholeFile(console), error.errorText + error.functionName);

  EXPECT_NE(fcntl(STDOUT_FILENO, F_GETFD), -1);
  EXPECT_GT(std::printf("standard output still writes\n"), 0);
  EXPECT_EQ(std::fflush(stdout), 0);
  EXPECT_EQ(ReadWholeFile(console), error.errorText + error.functionName);
}

TEST(ConsoleFile, WithoutOneTheErrorIsALineOnStandardError) {
  TempFolder folder;
  const std::string captured = folder.File("stderr.txt");
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, STDERR_FILENO);
  MCConverter converter;
  const int code = converter.Convert(folder.File("missing.mp4"), folder.File("out.mp4"), SoftwareJob());
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(file);
  ASSERT_LT(code, 0);
  const MCErrorInfo error = converter.GetErrorInfo();
  const std::string text = ReadWholeFile(captured);
  // FFmpeg may have written its own lines before.
  const std::string line = error.errorText + error.functionName + "\n";
  ASSERT_GE(text.size(), line.size());
  EXPECT_EQ(text.substr(text.size() - line.size()), line);
}

}  // namespace
