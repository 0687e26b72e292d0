#pragma once
// Changes the program makes to a control raise no events while this lives, so the handlers see
// only the user's changes. A null control is left alone.
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class QuietEvents {
 public:
  explicit QuietEvents(SWindow* w) : w_(w) {
    if (w_) w_->GetEventSet()->setMutedState(true);
  }
  ~QuietEvents() {
    if (w_) w_->GetEventSet()->setMutedState(false);
  }
  QuietEvents(const QuietEvents&) = delete;
  QuietEvents& operator=(const QuietEvents&) = delete;

 private:
  SWindow* w_;
};

}  // namespace SOUI
