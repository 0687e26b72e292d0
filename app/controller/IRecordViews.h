#pragma once
// What the controller and its recording part need from the windows above them, one operation per
// service, including the window operations the mode host passes on. The user interface installs
// its implementation at start-up; until then a headless one shows and binds nothing (so nothing
// is recorded: a recording writes only while the main view binds the current scene).
//
// Threading: user-interface thread only.
#include "modes/builders/IModeWindows.h"

class CFileSetting;
class CMgrMode;

class IRecordViews : public IModeWindows {
 public:
  // The main view shows the current mode's page and binds its scene to the preview's channel.
  virtual void SelectMode(CMgrMode& modes, CFileSetting& setting) = 0;
  // The record bar shows the sound settings again.
  virtual void UpdateFromMode(CFileSetting& setting) = 0;
};

// Installs `views` (not owned); null goes back to the headless views.
void SetRecordViews(IRecordViews* views);
IRecordViews* GetRecordViews();
