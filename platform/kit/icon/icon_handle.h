#pragma once
// Icon handles of the shell (the notification area's icons) from the icon resources, as the
// kit's resource manager gives them out.
//
// Threading: user-interface thread.
#include <string>

#include "platform/win32/shell/tray/notify_icon.h"

namespace SOUI {

// The icon `name` at `size` pixels (see LoadIconResource); null when the resource is missing.
// The caller destroys it with DestroyIcon.
HICON LoadIconHandle(const std::wstring& name, int size);

}  // namespace SOUI
