#pragma once
// The kinds of capture source, as the factories and the tasks number them.
enum RecSrcType : int {
  RecSrcMonitor = 0,
  RecSrcWindow = 1,
  RecSrcDShow = 2,
  RecSrcColor = 3,
  RecSrcImg = 4,
  RecSrcText = 5,
  RecSrcADevIn = 6,
  RecSrcADevOut = 7,
  RecSrcClickSound = 8,
};
