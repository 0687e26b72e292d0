#pragma once
// One step of a conversion run. Each step does its work on the run context and names the step
// that follows. Threading: the run's thread.
class MCStateContext;

class StateBase {
 public:
  explicit StateBase(int next = 0) : next_(next) {}
  virtual ~StateBase() = default;
  StateBase(const StateBase&) = delete;
  StateBase& operator=(const StateBase&) = delete;

  // An FFmpeg result code; the run loop goes by NextState(), not by it.
  virtual int StateHandle(MCStateContext& context) = 0;
  // The step chosen by the last StateHandle.
  virtual int NextState() const { return next_; }
  virtual int StateId() const = 0;

 protected:
  int next_;
};
