#pragma once
// The first run's choice of the graphics adapter libobs renders on, from the adapters that drive
// screens. Several such adapters mean screens hang off different adapters, which only the
// compatibility capture of monitors can record.
//
// Threading: user-interface thread (the adapter list asks the display).
#include <map>
#include <vector>

#include "platform/win32/monitors/dxgi.h"

// Adapter index -> its outputs, for every adapter with at least one output.
using ScreenAdapters = std::map<int, std::vector<DXGI_OUTPUT_DESC>>;

ScreenAdapters ListScreenAdapters();

struct AdapterChoice {
  int gpuIndex = 0;
  int monitorCompatible = 0;
};

// More than one adapter: compatibility on and the lowest index; exactly one: its index; none: the
// current choice unchanged.
AdapterChoice ChooseAdapter(const ScreenAdapters& adapters, AdapterChoice current);
