// Exit status 0 when OpenGL 3.3 core is there for libobs, 1 when not: the probe runs in a process of
// its own so that each case chooses the EGL vendors and the display before EGL is first loaded.
#include "platform/graphics/opengl_probe.h"

int main() { return ProbeOpenGL33Core() ? 0 : 1; }
