#pragma once
// Whether a translucent window shows as translucent: on X11 only under a compositing manager
// (without one its see-through pixels are black); other platforms of Qt (offscreen) blend it.
// Threading: user-interface thread.

namespace SOUI {

bool TranslucencyShows();

}  // namespace SOUI
