#pragma once
// The controller itself on the real engine: made and initialised on the scratch home of the
// recording-part fixture, with its settings made quiet the same way, no hotkey set, and a stand-in
// main window that takes the hotkeys.
#include "app/controller/CBllMain.h"
#include "tests/app/controller/controller_fixture.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/TestMainWindow.h"

class ControllerCommands : public ControllerOnEngine {
 protected:
  void SetUp() override;
  void TearDown() override;

  IRecOutput* Output() const { return main_->record.curOutput; }
  // Waits until the current output records, or until it let go of its file.
  bool WaitUntilRecording() const;
  bool WaitUntilEnded() const;
  void SetHotkey(HotkeyId id, std::uint16_t modifiers, std::uint16_t virtualKey);
  // A RAM file system of `mib` MiB, gone with the test; empty when this test may not mount one.
  std::filesystem::path MountSmallVolume(int mib);
  // Makes `file` exactly `bytes` long, written out (a RAM file system keeps no pages for holes).
  static void Fill(const std::filesystem::path& file, std::uint64_t bytes);

  // Takes the work handed to the user-interface thread (finished files, refreshes), as the main
  // window does.
  std::unique_ptr<HandOffTarget> handOff_;
  TestMainWindow mainWindow_;
  CBllMain* main_ = nullptr;
  std::filesystem::path smallVolume_;
};
