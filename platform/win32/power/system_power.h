#pragma once
// Hibernating and shutting the machine down, through the login manager on the system bus
// (org.freedesktop.login1, which DBUS_SYSTEM_BUS_ADDRESS may point elsewhere). The manager decides
// whether the user may (its own policy asks when it must); a refusal or a missing manager gives
// a debug line and a false result. Hibernation needs a machine set up for it.
//
// Threading: any thread; each call waits for the manager's answer.
#include "platform/win32/core/types.h"

using BOOLEAN = unsigned char;

inline constexpr UINT EWX_LOGOFF = 0x00000000;
inline constexpr UINT EWX_SHUTDOWN = 0x00000001;
inline constexpr UINT EWX_REBOOT = 0x00000002;
inline constexpr UINT EWX_FORCE = 0x00000004;
inline constexpr UINT EWX_POWEROFF = 0x00000008;

// Hibernates (hibernate set) or suspends the machine. Other programs' inhibitors are honoured:
// the force flag has no meaning here, nor have wake-up events.
BOOLEAN SetSuspendState(BOOLEAN hibernate, BOOLEAN force, BOOLEAN wakeupEventsDisabled);
// EWX_SHUTDOWN or EWX_POWEROFF powers the machine off as a normal shut-down would, honouring
// other programs' inhibitors (EWX_FORCE does not close them unasked). Logging off and restarting
// are not offered: FALSE.
BOOL ExitWindowsEx(UINT flags, DWORD reason);
