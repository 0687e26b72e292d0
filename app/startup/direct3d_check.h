#pragma once
// The first-run check of the graphics the recorder needs. Here the renderer is libobs's OpenGL
// one, so the check asks for an EGL display with desktop OpenGL 3.3 core; there is no runtime to
// install and no administrator rights to ask for: without it the user is told that recording
// cannot work, and the start-up goes on.
//
// Threading: user-interface thread, before the main window exists.

// Whether a Direct3D shader compiler loads: never on this platform.
bool ProbeD3DCompiler();
// 0 when "setting.ini" exists (nothing is probed) or OpenGL 3.3 core is there; otherwise, after a
// modal box "提示" over the registry's top window, -1.
int CheckDirect3D();
