#pragma once
// The user's hand on the modal dialogs the main window opens: wait until the dialog of a class is
// the top one and shown, act on it, and type numbers into its boxes as a person does (click, clear,
// type, Enter).
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/kit/host/SNativeWnd.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace options_input {

inline constexpr int kWaitMs = 20000;

// The top dialog when it is of that class.
template <class Dialog>
Dialog* TopDialog() {
  return dynamic_cast<Dialog*>(SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
}

// Runs `act` on the top dialog of that class once it shows; `done` is set after. A dialog that
// never shows fails the test instead of hanging it.
template <class Dialog>
void WhenTopDialogShows(const std::function<void(Dialog&)>& act, bool& done,
                        std::chrono::steady_clock::time_point giveUp = std::chrono::steady_clock::now() +
                                                                        std::chrono::milliseconds(kWaitMs)) {
  Dialog* dialog = TopDialog<Dialog>();
  if (!dialog || !dialog->IsWindowVisible()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << "the dialog never showed";
      done = true;
      return;
    }
    uikit_test::Later([act, &done, giveUp] { WhenTopDialogShows<Dialog>(act, done, giveUp); });
    return;
  }
  act(*dialog);
  // A script that failed half-way leaves its dialog open: end it, so the test fails instead of hanging.
  if (::testing::Test::HasFailure() && dialog == TopDialog<Dialog>()) dialog->EndDialog(100);
  done = true;
}

// Clicks the box, replaces its text by `text` and leaves it with Enter; returns once it left its
// edit state.
void TypeNumber(SOUI::SDlgBase& dialog, const wchar_t* box, const std::string& text);
// Clicks the box and replaces its text by `text`, staying in it; returns once the box shows it.
void TypeText(SOUI::SDlgBase& dialog, const wchar_t* box, const std::string& text);

}  // namespace options_input
