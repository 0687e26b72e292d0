#pragma once
// The recording part on the real engine on the test display, with settings of a scratch home
// (empty data folder, a fresh output folder, no countdown, no sound sources), record views that
// bind the current scene as the main view does, and answered message boxes.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/CBllRecord.h"
#include "app/settings/CFileSetting.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/output/fixture/MessageBoxLog.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/RecordingViews.h"
#include "tests/support/recorded_span.h"

struct FileListItem;
struct MediaCheck;

// The list item of a finished file names it with its probed duration, size and last-write time.
void ExpectItemDescribesFile(const FileListItem& item, const std::string& file, const MediaCheck& media);

class ControllerOnEngine : public EngineOnTestDisplay {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new recording part with its modes created.
  void NewRecord();
  std::filesystem::path ModeFile() const;
  std::vector<std::filesystem::path> OutputFiles() const;
  // The recording part the helpers below drive: the test's own, or the controller's.
  virtual CBllRecord& Recording() { return *record_; }
  // Starts the current mode (running `started` as soon as the start call returns, when given), keeps
  // recording `length` from the output's first frame (running `meanwhile` first when given), stops
  // and waits until the output let go of its file. The newest file of the output folder.
  std::string RecordCurrent(std::chrono::milliseconds length, const std::function<void()>& meanwhile = {},
                            const std::function<void()>& started = {});
  // `cycles` recordings of 0.2 s growing to 1 s, one after the other; after each but the last,
  // waits until its hand-over showed the file-list page (`waitForLast`: after the last one too).
  // The files, in order; fewer when one failed.
  std::vector<std::wstring> RecordShortOnesInARow(int cycles, bool waitForLast);
  // Waits until the current output is no longer active; false after a generous time.
  bool WaitUntilFinished();
  // The bounds of the last recording `RecordCurrent` made.
  RecordedSpan lastSpan_;
  // Settings for a test: the fresh output folder, no countdown, no sound sources, software encoding.
  void ApplyTestSettings(CFileSetting& setting) const;

  ScratchHome home_;
  std::filesystem::path outDir_ = home_.Root() / "videos";
  std::unique_ptr<CFileSetting> setting_;
  RecordingViews views_;
  MessageBoxLog boxes_;
  std::unique_ptr<CBllRecord> record_;
};
