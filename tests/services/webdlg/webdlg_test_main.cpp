// Test main for the web-dialog suites: the web engine is prepared before the Qt application exists
// and started with a profile that keeps nothing on disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/webview/wke.h"

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  WkePrepareProcess();
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests at build time starts nothing.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (!wkeInitializeEx(nullptr)) {
    std::fprintf(stderr, "the web engine does not start here\n");
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wkeShutdown();
  return result;
}
