#pragma once
// The monitors in the terms of the rest of the program: named for the user and mapped to the
// monitor index of the monitor source, each index's desktop rectangle, and the outputs of a
// graphics adapter. Nothing is cached: each call asks libobs and the adapters again, with
// temporary monitor sources made by the engine's source factory.
//
// The user's settings come in as arguments: whether monitors are captured in compatibility mode,
// the adapter index libobs renders on, and the function that applies the user's settings to a
// newly made source (may be empty).
//
// Threading: user-interface thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/sources/IRecSrcMonitor.h"
#include "platform/win32/monitors/dxgi.h"

using SourceSettingApplier = std::function<int(IRecSrc*)>;

// "显示器%d" counting monitors from 1: the name a person sees for a monitor index wherever the
// program lists monitors by number.
std::wstring NumberedMonitorName(int monitorIndex);
// Display name -> monitor index.
std::map<std::wstring, int> GetMonitorList(bool compatibleMode, int adapterIndex,
                                           const SourceSettingApplier& applySettings);
// Monitor index -> rectangle; empty when any list entry cannot be read.
std::map<int, RECT> ParseObsMonitorList(const SourceSettingApplier& applySettings);
// Output ordinal -> description; empty for a negative index.
std::map<int, DXGI_OUTPUT_DESC> GetAdapterOutputs(int adapterIndex);
int DisplayToObsMonitorIndex(unsigned displayPosition, const SourceSettingApplier& applySettings);
int ObsToDisplayMonitorIndex(IRecSrcMonitor* source, const SourceSettingApplier& applySettings);
