#pragma once
// A desktop panel of another program on the test display: a dock window along the bottom of one
// stretch of the root window that reserves that room with _NET_WM_STRUT_PARTIAL (and, when asked,
// only the older _NET_WM_STRUT). A window manager lists it among its clients once it is mapped.
struct _XDisplay;

class StrutPanel {
 public:
  // Along the bottom, from x = `left` to `right` (exclusive), `height` pixels high.
  StrutPanel(int left, int right, int height, bool partial = true);
  ~StrutPanel();
  StrutPanel(const StrutPanel&) = delete;
  StrutPanel& operator=(const StrutPanel&) = delete;

  // Whether the window manager has taken the panel in and lists it (_NET_CLIENT_LIST).
  bool IsListed() const;

 private:
  _XDisplay* display_;
  unsigned long window_ = 0;
};
