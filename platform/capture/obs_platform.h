#pragma once
// What libobs needs from this desktop before and while it starts: the X11 platform and display
// (set before obs_startup), the names of its graphics modules, and our own capture modules,
// registered in-process before any module folder is loaded so that our ids win.
//
// Threading: call from the thread that starts libobs.

// Sets the X11 (EGL) platform and an X display for libobs; false when no display can be opened.
// The display stays open for the rest of the process, as libobs keeps using it.
bool PrepareObsPlatform();

// Registers every source and output kind of ours; call right after obs_startup.
void RegisterCaptureModules();

// The graphics module libobs renders with: the installed OpenGL one, or the Direct3D one that
// this platform does not have.
const char* ObsOpenGLGraphicsModule();
const char* ObsDirect3DGraphicsModule();
