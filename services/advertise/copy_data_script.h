#pragma once
// The one handling of a received CopyDataCmd by the windows that own a web view (the caption bar
// with code 20000, the bottom bar with code 20002): the record runs its script in the window's
// web view only when WM_COPYDATA carries exactly a CopyDataCmd of this build, with the code the
// window answers and a script.
// Threading: user-interface thread.
#include "platform/win32/core/types.h"

namespace SOUI {
class SWkeWebkit;
}

inline constexpr int kCopyDataCaptionScript = 20000;
inline constexpr int kCopyDataAdStatus = 20002;

// `lParam` is WM_COPYDATA's COPYDATASTRUCT; true when the script was run.
bool RunCopyDataScript(LPARAM lParam, int code, SOUI::SWkeWebkit* webView);
