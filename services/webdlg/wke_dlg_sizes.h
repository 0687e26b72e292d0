#pragma once
// The window sizes of the web dialogs: the loading and error states, and what "刷新" gives each
// kind, in design pixels and at a scale; and the bound of the work area they stay within.
//
// Threading: constant data and pure functions; any thread.
#include <map>

#include "platform/win32/core/types.h"
#include "services/webdlg/wke_dlg_kind.h"

inline constexpr SIZE kWkeDlgLoadingSize{140, 140};
inline constexpr SIZE kWkeDlgErrorSize{160, 160};
// The corners of the loading and error states.
inline constexpr int kWkeDlgCornerRadius = 4;

// The size "刷新" loads a kind's page in; a kind not in the table takes kWkeDlgDefaultSize.
extern const std::map<WkeDlgKind, SIZE> WkeDlgSizeTable;
inline constexpr SIZE kWkeDlgDefaultSize{400, 400};
SIZE WkeDlgRefreshSize(WkeDlgKind kind);

// floor(scale × length / 100 + 0.5), the scale in percent.
int ScaleWkeDlgLength(int length, int scale);
SIZE ScaleWkeDlgSize(SIZE size, int scale);

// The frame asked for, no larger than the work area less the window's padding around the frame: a
// page taller or wider than its monitor scrolls inside the window.
SIZE BoundWkeDlgFrame(SIZE frame, SIZE padding, const RECT& workArea);
// The window moved, as little as needs be, to lie within the work area (its top-left corner inside
// when it is larger).
RECT KeepWkeDlgInside(const RECT& window, const RECT& workArea);
