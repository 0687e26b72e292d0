#include "tests/modes/builders/builder_fixture.h"

#include <algorithm>
#include <thread>

#include "engine/canvas/CObsVideoHelper.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "tests/engine/output/fixture/RecallLog.h"
#include "tests/engine/output/fixture/first_frame.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

namespace {
constexpr int kTestFramesPerSecond = 10;
}  // namespace

void BuilderOnEngine::SetUp() {
  EngineOnTestDisplay::SetUp();
  if (IsSkipped()) return;
  // The recorded cursor stays where the test before left it: in a far corner it covers no picture
  // a test reads.
  XTestInput().MovePointer(3839, 1079);
  CFileSetting& s = Setting();
  s.outDir = Utf8ToWideStr(outDir_.string());
  s.countdownOn = 0;
  s.microphoneOn = 0;
  s.systemSoundOn = 0;
  s.clickSoundOn = 0;
  s.hardwareEncoding = 0;
  // Screen-sized canvases are composed by the software renderer here: a low frame rate keeps it
  // from lagging on a busy machine.
  CObsVideoHelper::GetInstance()->SetFrameRate(kTestFramesPerSecond);
}

std::vector<std::filesystem::path> BuilderOnEngine::OutputFiles() const {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(outDir_)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(outDir_)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

bool WaitUntilActive(IRecOutput* output) {
  return Eventually([&] { return output->HasState(IRecOutput::kStateActive); });
}

std::string BuilderOnEngine::Record(IModeBuilder& builder, std::chrono::milliseconds length,
                                    const std::function<void(IRecOutput*)>& whileRecording) {
  RecallLog recall;
  IRecOutput* output = CObsEngine::GetInstance()->CreateOutput();
  output->recall = &recall;
  builder.GetRecTask()->SetOutputChannel(kPreviewChannel);
  builder.SetRecOutput(output);
  std::string file;
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(builder.StartStop(1), 1);
  if (WaitUntilActive(output) && Eventually([&] { return HasTakenAFrame(output); })) {
    const auto recording = std::chrono::steady_clock::now();
    if (whileRecording) {
      whileRecording(output);
    } else {
      std::this_thread::sleep_for(length);
    }
    const auto stopping = std::chrono::steady_clock::now();
    EXPECT_EQ(builder.StartStop(0), 101);
    lastSpan_ = {SecondsBetween(recording, stopping), SecondsBetween(asked, std::chrono::steady_clock::now())};
    EXPECT_TRUE(recall.WaitFor("OnFileFinished"));
    EXPECT_TRUE(recall.WaitFor("OnDeactivate"));
    // As the recording part does once the output has deactivated.
    builder.FinishStop();
    for (const RecallEvent& e : recall.Events())
      if (e.name == "OnFileFinished") file = e.file;
  } else {
    ADD_FAILURE() << "the output never became active with a frame";
    builder.StartStop(0);
  }
  CObsEngine::GetInstance()->DestroyOutput(&output);
  return file;
}

std::uint32_t ProbeRgb(const std::string& path, int x, int y) {
  const MediaCheck m = CheckMedia(path, x, y);
  return (std::uint32_t{m.probeRgb[0]} << 16) | (std::uint32_t{m.probeRgb[1]} << 8) | m.probeRgb[2];
}
