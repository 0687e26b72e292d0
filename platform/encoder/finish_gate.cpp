#include "platform/encoder/finish_gate.h"

#include <condition_variable>
#include <mutex>

namespace encoder::finish_gate {
namespace {

struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool closed = false;
  int waiting = 0;
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

}  // namespace

void Close() {
  std::lock_guard lock(TheGate().mutex);
  TheGate().closed = true;
}

void Open() {
  Gate& gate = TheGate();
  {
    std::lock_guard lock(gate.mutex);
    gate.closed = false;
  }
  gate.opened.notify_all();
}

bool IsHeld() {
  std::lock_guard lock(TheGate().mutex);
  return TheGate().waiting > 0;
}

void Pass() {
  Gate& gate = TheGate();
  std::unique_lock lock(gate.mutex);
  ++gate.waiting;
  gate.opened.wait(lock, [&gate] { return !gate.closed; });
  --gate.waiting;
}

}  // namespace encoder::finish_gate
