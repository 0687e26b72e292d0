#pragma once
// The run-time components the program has, linked in: a component path "loads" when its file
// name is in this table ("render-skia.dll" the renderer, "imgdecoder-gdip.dll" the image decoder).
//
// Threading: any thread.
#include <string>

#include "platform/kit/render/SRefObj.h"
#include "platform/win32/core/types.h"

namespace SOUI {

// Makes a new component object (one reference) in *out; FALSE when it cannot.
using SComCreateFunction = BOOL (*)(IObjRef** out);

// The creation function of the component whose file name ends `path` (case-insensitive), or null.
SComCreateFunction FindComponent(const std::wstring& path);

}  // namespace SOUI
