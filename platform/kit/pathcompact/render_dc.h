#pragma once
// A device context over a kit render target, for the Win32 text functions that measure with the
// font selected into a context (PathCompactPathW). The context measures with the font the target
// holds when the text is measured.
//
// Threading: user-interface thread, like the render target.
#include "platform/kit/render/IRenderTarget.h"

struct HDC__;
using HDC = HDC__*;

namespace SOUI {

// A new context over the target; null for a null target. Give it back with ReleaseRenderDC.
HDC GetRenderDC(IRenderTarget* target);
// False for a context that GetRenderDC did not give out or that was already given back.
bool ReleaseRenderDC(HDC dc);
// The target behind a live context; null otherwise.
IRenderTarget* RenderTargetOfDC(HDC dc);

}  // namespace SOUI
