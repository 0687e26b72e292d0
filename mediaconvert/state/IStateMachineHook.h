#pragma once
// What makes a run of the state machine a plain conversion, a backwards playback, a merge and so
// on: the run loop calls StatePrepare before every step, and the hook may look at the packet or
// frame in flight, drop it, choose other steps (current and next state ids), reopen inputs or
// end the run. Threading: the run's thread.
class MCStateContext;

class IStateMachineHook {
 public:
  virtual ~IStateMachineHook() = default;
  // 0, or the result of reopening an input; the run loop does not look at it.
  virtual int StatePrepare(MCStateContext& context) = 0;
};
