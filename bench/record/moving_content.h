#pragma once
// Something that moves on the screen while a recording runs: a coloured window crossing the first
// monitor, repainted every frame, on its own thread and X connection.
#include <atomic>
#include <thread>

class MovingContent {
 public:
  MovingContent();
  ~MovingContent();
  MovingContent(const MovingContent&) = delete;
  MovingContent& operator=(const MovingContent&) = delete;

 private:
  void Run();
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
