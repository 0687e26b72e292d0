#pragma once
// The sound devices of the PulseAudio server: its sources (microphones, and the monitors of its
// sinks, which record what is played) and its sinks, by name and description.
//
// Threading: any thread; each call opens its own connection to the server. An unreachable server
// lists nothing.
#include <string>
#include <vector>

struct PulseDevice {
  std::string name;         // what PulseAudio opens
  std::string description;  // what people read
  std::string monitorOf;    // sources: the sink this one monitors, empty for a microphone
  std::string monitor;      // sinks: the name of the sink's monitor source
};

std::vector<PulseDevice> ListPulseSources();
std::vector<PulseDevice> ListPulseSinks();
