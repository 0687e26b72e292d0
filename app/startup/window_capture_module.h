#pragma once
// Start-up's step for the window-capture module: where the X server can copy covered windows, the
// program's module manager is made, readied and kept in WinrtCaptureMgr for the whole run (window
// screenshots and the picker's thumbnails use it); elsewhere WinrtCaptureMgr stays null and those
// take their other way. The manager is never freed: the process end releases it.
//
// Threading: user-interface thread, once, before the main window is made.

// Whether WinrtCaptureMgr is set afterwards. A second call keeps the manager made first.
bool SetUpWindowCaptureModule();
