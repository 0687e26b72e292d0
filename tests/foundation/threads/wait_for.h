#pragma once
// Polls until `done` holds, pumping the user-interface thread's events; false after 10 s.
#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <thread>

inline bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
