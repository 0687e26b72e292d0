#pragma once
// Polls a condition until it holds or a generous time has passed; for what other programs, the
// window manager or libobs's threads do on their own time.
#include <chrono>
#include <thread>

template <class Predicate>
bool Eventually(Predicate p, std::chrono::seconds timeout = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!p()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
