#pragma once
// The recording output as the output factory sees it: an object deleted through its interface.
// The recording output itself implements the whole interface.
//
// Threading: user-interface thread.
class IRecOutput {
 public:
  virtual ~IRecOutput() = default;
};
