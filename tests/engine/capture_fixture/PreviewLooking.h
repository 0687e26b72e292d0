#pragma once
// Plays the part of a preview on the screen while it lives: the screen captures take pictures (at
// a preview's pace) instead of sleeping, as they do under the main view's preview. Tests that read
// a scene's canvas outside a recording need one, since nothing else asks for pictures then.
#include "platform/capture/capture_demand.h"

class PreviewLooking {
 public:
  PreviewLooking() { capture_demand::AddViewer(); }
  ~PreviewLooking() { capture_demand::RemoveViewer(); }
  PreviewLooking(const PreviewLooking&) = delete;
  PreviewLooking& operator=(const PreviewLooking&) = delete;
};
