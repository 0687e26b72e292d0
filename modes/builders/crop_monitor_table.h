#pragma once
// The monitors as the custom area's region dialog saw them when it last ran: index -> desktop
// rectangle. The dialog fills it; the custom-area mode reads the chosen monitor's size from it.
//
// Threading: user-interface thread only.
#include "modes/builders/IModeBuilder.h"

MonitorTable& GetCropMonitorTable();
