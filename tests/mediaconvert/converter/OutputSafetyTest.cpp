// The output never harms what it replaces: an output that is one of the inputs, under whatever
// path, is refused and the input stays as it was; a replaced file keeps its permissions, and an
// output that is a symbolic link is written through to its target.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

extern "C" {
#include <libavutil/error.h>
}

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/converter/converter_media.h"

namespace {

using Operation = std::function<int(MCConverter&, const std::string& input, const std::string& output)>;

MCConvertJob CutJob() {
  MCConvertJob job = SoftwareJob();
  job.ranges = {{0, 500'000}};
  return job;
}

struct OperationRow {
  const char* name;
  Operation run;
};

const OperationRow kOperations[] = {
    {"Convert", [](MCConverter& c, const std::string& in, const std::string& out) {
       return c.Convert(in, out, SoftwareJob());
     }},
    {"Cut", [](MCConverter& c, const std::string& in, const std::string& out) { return c.Cut(in, out, CutJob()); }},
    {"Backwards", [](MCConverter& c, const std::string& in, const std::string& out) {
       return c.Convert(in, out, BackwardsJob());
     }},
    {"MergeIntoTheSecond", [](MCConverter& c, const std::string& in, const std::string& out) {
       return c.Merge({out + ".other.mp4", in}, out, SoftwareJob());
     }},
    {"ConvertAudio", [](MCConverter& c, const std::string& in, const std::string& out) {
       return c.ConvertAudio({in}, out, SoftwareJob());
     }},
};

// Another way of naming the input: the path the operation is given as its output.
struct SpellingRow {
  const char* name;
  std::function<std::string(const std::string& folder, const std::string& input)> make;
};

const SpellingRow kSpellings[] = {
    {"DotFolder", [](const std::string& folder, const std::string&) { return folder + "/./in.mp4"; }},
    {"SymbolicLink",
     [](const std::string& folder, const std::string& input) {
       const std::string link = folder + "/link.mp4";
       std::filesystem::create_symlink(input, link);
       return link;
     }},
    {"HardLink",
     [](const std::string& folder, const std::string& input) {
       const std::string link = folder + "/hard.mp4";
       std::filesystem::create_hard_link(input, link);
       return link;
     }},
};

class OutputIsAnInput : public testing::TestWithParam<std::tuple<OperationRow, SpellingRow>> {};

TEST_P(OutputIsAnInput, IsRefusedAndTheInputStaysAsItWas) {
  const auto& [operation, spelling] = GetParam();
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeInput(input, 1));
  const std::string output = spelling.make(folder.Path(), input);
  // A merge reads another clip before the one written over.
  ASSERT_TRUE(MakeInput(output + ".other.mp4", 1));
  const std::string before = ReadWholeFile(input);
  const std::vector<std::string> entries = FolderEntries(folder.Path());

  MCConverter converter;
  EXPECT_LT(operation.run(converter, input, output), 0);
  EXPECT_EQ(ReadWholeFile(input), before);
  EXPECT_EQ(FolderEntries(folder.Path()), entries);
}

INSTANTIATE_TEST_SUITE_P(Table, OutputIsAnInput,
                         testing::Combine(testing::ValuesIn(kOperations), testing::ValuesIn(kSpellings)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST(OutputIsAnInputError, SaysSoBeforeAnythingIsWritten) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeInput(input, 1));
  MCConverter converter;
  EXPECT_EQ(converter.Convert(input, folder.File("./in.mp4"), SoftwareJob()), AVERROR(EINVAL));
  EXPECT_EQ(converter.GetErrorInfo().functionName, "MCConverter::Run");
  EXPECT_NE(converter.GetErrorInfo().errorText.find("same as an input"), std::string::npos);
}

TEST(ReplacedOutput, KeepsItsPermissions) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string output = folder.File("out.mp4");
  ASSERT_TRUE(MakeInput(input, 1));
  WriteWholeFile(output, "private");
  ASSERT_EQ(chmod(output.c_str(), 0600), 0);
  MCConverter converter;
  ASSERT_EQ(converter.Convert(input, output, SoftwareJob()), 0) << converter.GetErrorInfo().errorText;
  struct stat status {};
  ASSERT_EQ(stat(output.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_NEAR(FfprobeLength(output), 1, 2 * kInputFrameSeconds);
}

TEST(LinkedOutput, IsWrittenThroughToItsTarget) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string target = folder.File("kept/target.mp4");
  const std::string link = folder.File("link.mp4");
  ASSERT_TRUE(MakeInput(input, 1));
  std::filesystem::create_directory(folder.File("kept"));
  WriteWholeFile(target, "old");
  std::filesystem::create_symlink("kept/target.mp4", link);
  MCConverter converter;
  ASSERT_EQ(converter.Convert(input, link, SoftwareJob()), 0) << converter.GetErrorInfo().errorText;
  ASSERT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "kept/target.mp4");
  EXPECT_NEAR(FfprobeLength(target), 1, 2 * kInputFrameSeconds);
  // Nothing is left beside the link or the target.
  EXPECT_EQ(FolderEntries(folder.File("kept")), std::vector<std::string>{"target.mp4"});
  EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"in.mp4", "kept", "link.mp4"}));
}

}  // namespace
