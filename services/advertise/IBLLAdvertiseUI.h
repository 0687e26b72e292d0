#pragma once
// The owner's side of the advertisement bridge: told of every "adClick" of a trusted page before
// the bridge opens anything, so that it can hand the bridge the user's identifier.
// Threading: user-interface thread.
class CBLLAdvertiseUI;

class IBLLAdvertiseUI {
 public:
  virtual int OnAdClick(CBLLAdvertiseUI* bridge) = 0;

 protected:
  ~IBLLAdvertiseUI() = default;
};
