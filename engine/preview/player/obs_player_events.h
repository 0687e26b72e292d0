#pragma once
// The events the preview fires on its owner window.
#include <string>
#include <vector>

#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/types.h"

// The selection changed: the selected source's name, or none.
SEVT_CLASS(SEvtObsSelectChanged, 10000001, L"on_obs_select_changed")
  std::vector<std::string> names;
SEVT_CLASS_END

// A left double click: the message's key flags and the point in window coordinates.
SEVT_CLASS(SEvtObsLButtonDbClk, 10000002, L"on_obs_LButtonDbClk")
  WPARAM keyFlags = 0;
  int x = 0;
  int y = 0;
SEVT_CLASS_END
