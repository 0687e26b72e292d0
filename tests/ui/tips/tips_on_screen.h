#pragma once
// The tips' tests on the test X server: the program's resources set up and the pointer where no
// window lies while a test runs, and the layouts back in pixels after one that laid them out in dp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/kit/layout/SLayoutSize.h"
#include "tests/support/XTestInput.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace tips_test {

class TipsOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    uikit_test::App();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    XTestInput().MovePointer(0, 0);
  }
  void TearDown() override {
    SOUI::SLayoutSize::setDefUnit(SOUI::SLayoutSize::px);
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  std::unique_ptr<UiResourceSetup> setup_;
};

// A question as one line: the dialogs lay a long path out in lines of their own.
inline std::wstring WithoutLineEnds(std::wstring text) {
  text.erase(std::remove(text.begin(), text.end(), L'\n'), text.end());
  return text;
}

}  // namespace tips_test
