// Test main for suites that need a Qt application object: the application is made on the main
// thread (which thereby becomes the user-interface thread), then every test runs on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

int main(int argc, char** argv) {
  // Listing the tests at build time, or running them without an X server, needs no display.
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // Qt takes the C library locale from the environment; numbers must keep their decimal point.
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
