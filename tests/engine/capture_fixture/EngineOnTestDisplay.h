#pragma once
// Starts the engine (core, factories) on the test display with a small canvas for one test, and
// tears it down afterwards. Tests that need a display are skipped when DISPLAY is unset.
#include <gtest/gtest.h>

class EngineOnTestDisplay : public ::testing::Test {
 protected:
  static constexpr int kCanvasWidth = 320;
  static constexpr int kCanvasHeight = 180;

  void SetUp() override;
  void TearDown() override;
  // SetUp with a canvas of another size.
  void StartEngine(int canvasWidth, int canvasHeight);
};
