#pragma once
// The camera sources currently registered, by libobs name, so that switching one on can switch
// every other off. The registry does not own them: whoever destroys a registered source
// withdraws it first.
//
// Threading: any thread. Everything is done under the process-wide camera lock g_cameraMutex,
// which the activation task holds for its whole run.
#include <map>
#include <string>

#include "engine/sources/IRecSrc.h"

using CameraSourceMap = std::map<std::string, IRecSrc*>;

// With `add` the source is stored under its name (replacing any source of that name); without,
// the entry of its name goes. Returns `add`; false, changing nothing, for a null source.
bool RegisterCameraSource(IRecSrc* source, bool add);

// With g_cameraMutex held by the caller.
CameraSourceMap& CameraSourceRegistryLocked();
// A copy of the registry, for inspection.
CameraSourceMap GetCameraSourceRegistry();
