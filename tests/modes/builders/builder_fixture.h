#pragma once
// Builders on the real engine on the test display, with a scripted host whose settings record
// into a fresh output folder (no countdown, no sound sources unless a test turns them on), and
// real recordings through the engine's output. The scene of the builder being recorded is bound
// to the preview's output channel, as the main view binds it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/settings/CFileSetting.h"
#include "engine/output/IRecOutput.h"
#include "modes/builders/IModeBuilder.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/output/fixture/MessageBoxLog.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/ScriptedModeHost.h"
#include "tests/support/recorded_span.h"

inline constexpr int kPreviewChannel = 7;

class BuilderOnEngine : public EngineOnTestDisplay {
 protected:
  void SetUp() override;

  CFileSetting& Setting() { return *host_.GetSetting(); }
  // The files in the output folder, by name.
  std::vector<std::filesystem::path> OutputFiles() const;

  // Records through a new engine output: starts, runs `whileRecording` once the output is active
  // and has taken its first frame (by default it waits `length`), stops, and waits until the file is finished. The finished
  // file's path; empty when something failed (the test has failed then).
  std::string Record(IModeBuilder& builder, std::chrono::milliseconds length,
                     const std::function<void(IRecOutput*)>& whileRecording = {});
  // The bounds of the last recording `Record` made.
  RecordedSpan lastSpan_;

  ScratchHome home_;
  std::filesystem::path outDir_ = home_.Root() / "videos";
  ScriptedModeHost host_;
  MessageBoxLog boxes_;
};

// 0xRRGGBB of the middle frame of a recorded file at a point.
std::uint32_t ProbeRgb(const std::string& path, int x, int y);

// Waits for `output` to become active; false after a generous time.
bool WaitUntilActive(IRecOutput* output);
