#pragma once
// The timing of a toast: the time still to show and the step one timer tick takes off it, both in
// milliseconds; derived toasts rebuild their content from their data in UpdateContent.
//
// Threading: user-interface thread only.
#include <string>

#include "uikit/host/SDlgBaseWnd.h"

class SDlgToastBase : public SOUI::SDlgBaseWnd {
 public:
  explicit SDlgToastBase(const std::wstring& layout) : SDlgBaseWnd(layout) {}
  virtual void UpdateContent() = 0;

 protected:
  float remaining_ = 0.0f;
  float step_ = 0.0f;
};
