#pragma once
// The start-up's steps as the loading splash shows them, each with its state text and the
// progress reached once it begins; the main window's caption ends the splash at 100.
//
// Threading: user-interface thread.

enum class StartupStep {
  kToolWindows,  // the recording modes are made
  kMainWindow,   // the tool windows are made
  kMainView,     // the main window's layout is built
};

// Sends the step's state and progress to the splash.
void SendStartupStep(StartupStep step);
