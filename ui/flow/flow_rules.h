#pragma once
// The floating bar's rules, apart from its window: what its buttons show for the output's state,
// whether it is shown, and how it slides behind the edges of the desktop.
//
// Threading: any thread (pure).
#include <string>

// The buttons for the output's state; the paused state is tested first (a paused output may
// still count as active).
struct FlowButtons {
  bool endEnabled;
  const wchar_t* startClass;
  std::wstring startTip;
  std::wstring endTip;
};
FlowButtons FlowButtonsFor(bool paused, bool recording, const std::wstring& startStopKey,
                           const std::wstring& pauseKey);

// Whether the bar is shown and which of its buttons work. `starting` is the call at the start of
// a recording, which follows the setting; the others (toggles, the stop) follow `show` and the
// recording. The capabilities are the mode's: floating bar, screenshots, drawing.
struct FlowShown {
  bool visible;
  bool screenshot;
  bool paint;
};
struct FlowModeCaps {
  bool flow;
  bool screenshot;
  bool paint;
};
FlowShown FlowShownFor(bool show, bool starting, bool settingShowFlow, bool recording, FlowModeCaps caps);

// Where the bar's left edge goes on one tick of the edge timer, from where it is; `inside` is
// whether the pointer is on the bar. `leftLimit` and `rightLimit` are the desktop's.
int FlowSlideLeft(int left, int width, int leftLimit, int rightLimit, bool inside);
