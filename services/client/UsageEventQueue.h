#pragma once
// Delivery of usage events: Send queues an event (the oldest dropped past the bound) and returns;
// one worker, started with the first event, posts each in turn as the form fields "event" and
// "data" with time-outs. A failed post is dropped without a word. Close stops taking events,
// ends a post in flight and waits for the worker at most the given time; a worker that has not
// ended by then is left to end on its own (it owns what it uses).
//
// Threading: Send and Close may be called from any thread; Close once, from the owner.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

class UsageEventQueue {
 public:
  static constexpr size_t kDefaultBound = 64;
  static constexpr std::chrono::milliseconds kCloseWait{2000};

  UsageEventQueue(std::string url, std::string caFile, size_t bound = kDefaultBound);
  ~UsageEventQueue();
  UsageEventQueue(const UsageEventQueue&) = delete;
  UsageEventQueue& operator=(const UsageEventQueue&) = delete;

  void Send(const std::string& name, const std::string& utf8Json);
  void Close(std::chrono::milliseconds wait = kCloseWait);

 private:
  struct Shared;
  static void Work(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};
