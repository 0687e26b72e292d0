// Test main for the web-view suites: the engine is prepared before the Qt application exists and
// started with a profile of its own in a fresh folder, as the program starts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "platform/webview/wke.h"
#include "tests/uikit/controls/webkit/late_network_thread.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

namespace {

int RunWithEngine() {
  wkeSettings settings;
  settings.cookieFilePath = web_test::ProfileFolder() + L"/cookie.dat";
  if (!wkeInitializeEx(&settings)) {
    fprintf(stderr, "the web engine does not start here\n");
    return 1;
  }
  const char* page = getenv(web_test::kPageVariable);
  int result = page ? web_test::LoadPageUntil(page, getenv(web_test::kWantVariable)) : RUN_ALL_TESTS();
  const char* late = getenv(web_test::kLateNetworkVariable);
  if (late && !web_test::HoldNetworkThread(atoi(late))) result = 1;
  wkeShutdown();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  WkePrepareProcess();
  int result = 0;
  {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests at build time starts nothing.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    const char* noEnginePage = getenv(web_test::kNoEnginePageVariable);
    result = noEnginePage ? web_test::LoadPageWithoutEngine(noEnginePage) : RunWithEngine();
  }
  // The engine writes its files until the application has gone.
  web_test::RemoveMadeProfileFolder();
  return result;
}
