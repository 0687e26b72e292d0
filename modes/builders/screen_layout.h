#pragma once
// All monitors on one canvas: each sits at its desktop position moved by the desktop's origin,
// the smallest left and top over the monitors but never right of or below (0, 0), and the canvas
// reaches from that origin to the farthest right and bottom edges.
//
// Threading: pure functions.
#include "modes/builders/IModeBuilder.h"

struct ScreenLayout {
  // Monitor index -> its rectangle on the canvas.
  MonitorTable placements;
  int width = 0;
  int height = 0;
};

ScreenLayout PlaceScreens(const MonitorTable& monitors);
// The union of the rectangles, grown from (0, 0, 0, 0).
RECT UnionOfMonitors(const MonitorTable& monitors);
