#pragma once
// A word of state bits whose meanings belong to the class that uses it (an output's recording
// phases, the controller's leaving flag, a task pool's worker-count results).
//
// Threading: none. The word is a plain int; a user that shares it between threads guards it.
//
// The operations are virtual so a user may replace them; there is deliberately no virtual
// destructor, as users are never deleted through this base.
class CStateUtil {
 public:
  CStateUtil() = default;
  CStateUtil(const CStateUtil&) = default;
  CStateUtil& operator=(const CStateUtil&) = default;

  virtual void SetState(int bits);
  virtual void AddState(int bits);
  virtual void RemoveState(int bits);
  // True when every given bit is set, so no bits at all is always true.
  virtual bool HasState(int bits) const;

 protected:
  int state_ = 0;
};
