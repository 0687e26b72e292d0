#pragma once
// The click-animation settings the X11 video sources share: their defaults, how they are read
// from a source's settings, and their properties.
//
// Threading: any thread.
#include <obs.h>

#include "platform/capture/x11_click_watcher.h"

void SetClickAnimationDefaults(obs_data_t* settings);
ClickAnimationStyle ReadClickAnimationStyle(obs_data_t* settings);
void AddClickAnimationProperties(obs_properties_t* props);
