#include "modes/builders/main_window_steps.h"

#include "foundation/process/window_helpers.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/SNativeWnd.h"
#include "modes/builders/own_windows.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"

void MinimiseMainWindow(HWND main) {
  if (main) SendMessageW(main, WM_SYSCOMMAND, SOUI::SC_MINIMIZE, 0);
}

void RestoreMainWindow(HWND main) {
  if (!main) return;
  if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(main)) {
    // Restored as the kit sees it: a window left minimised in the kit's eyes would come back
    // minimised the next time it is shown (choosing the custom area hides and shows it).
    own->ShowWindow(own->IsIconic() ? SW_RESTORE : SW_SHOW);
    SwitchToThisWindow(main, TRUE);
    return;
  }
  ShowAndSwitchToWindow(main);
}

void ShowLoadingBehind(HWND loading, HWND main) {
  if (!loading || !main) return;
  const RECT r = WindowRectOf(main);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(loading))
    own->SetWindowPos(main, r.left, r.top, width, height, SOUI::SWP_SHOWWINDOW | SWP_NOACTIVATE);
}
