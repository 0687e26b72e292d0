#include "platform/graphics/opengl_probe.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <X11/Xlib.h>

#include <memory>

#include "platform/signals/display_loss.h"

namespace {

struct XDisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

// The context libobs's renderer asks for.
bool CanMakeCoreContext(EGLDisplay display) {
  if (!eglBindAPI(EGL_OPENGL_API)) return false;
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) return false;
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return false;
  eglDestroyContext(display, context);
  return true;
}

}  // namespace

bool ProbeOpenGL33Core() {
  std::unique_ptr<Display, XDisplayCloser> x(OpenXDisplay(nullptr));
  if (!x) return false;
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return false;
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_X11_EXT, x.get(), nullptr);
  if (display == EGL_NO_DISPLAY) return false;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return false;
  const bool ok = CanMakeCoreContext(display);
  eglTerminate(display);
  eglReleaseThread();
  return ok;
}
