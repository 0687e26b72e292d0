#pragma once
// The sound devices for the settings: display name -> device id of every input device (output
// false) or output device (output true), as a temporary sound source of the kind lists them.
// Devices of one description get names of their own (audio_device_names.h).
// Each call creates and removes one libobs source.
//
// Threading: user-interface thread only; the engine must be running.
#include <map>

#include "platform/kit/core/kit_string.h"

std::map<SOUI::SStringW, SOUI::SStringW> GetAudioDeviceList(bool output);
