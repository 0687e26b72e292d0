#pragma once
// The controller's commands under test: the controller as the program runs it, with no hotkey
// set, and helpers for its current output, hotkeys and a small volume.
#include <cstdint>
#include <filesystem>

#include "tests/app/controller/controller_main_fixture.h"

class ControllerCommands : public ControllerMain {
 protected:
  void SetUp() override;
  void TearDown() override;

  IRecOutput* Output() const { return main_->record.curOutput; }
  // Waits until the current output records, or until it let go of its file.
  bool WaitUntilRecording() const;
  bool WaitUntilEnded() const;
  void SetHotkey(HotkeyId id, std::uint16_t modifiers, std::uint16_t virtualKey);
  // The hotkey ids the main window received.
  const std::vector<int>& ArrivedHotkeys() const { return views_.MainWindow()->hotkeys; }
  // A RAM file system of `mib` MiB, gone with the test; empty when this test may not mount one.
  std::filesystem::path MountSmallVolume(int mib);
  // Makes `file` exactly `bytes` long, written out (a RAM file system keeps no pages for holes).
  static void Fill(const std::filesystem::path& file, std::uint64_t bytes);

  CBllMain* main_ = nullptr;
  std::filesystem::path smallVolume_;
};
