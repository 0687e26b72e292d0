#include "app/controller/end_action.h"

#include "platform/win32/power/system_power.h"

void PerformEndAction(int action) {
  if (action == 1) SetSuspendState(TRUE, TRUE, FALSE);
  // No EWX_FORCE: forcing would close other programs without letting them save.
  if (action == 2) ExitWindowsEx(EWX_SHUTDOWN, 0);
}
