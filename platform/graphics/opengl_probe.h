#pragma once
// Whether libobs's renderer can start here: an EGL display on the X server with a desktop
// OpenGL 3.3 core context. The probe makes and drops that context, keeping nothing. An X server
// that does not answer, an EGL without a vendor library, or a driver that offers less gives false.
//
// Threading: any thread; each call opens its own X connection.

bool ProbeOpenGL33Core();
