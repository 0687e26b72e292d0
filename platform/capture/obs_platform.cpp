#include "platform/capture/obs_platform.h"

#include <X11/Xlib.h>
#include <obs-config.h>
#include <obs-nix-platform.h>

#include "platform/signals/display_loss.h"

#define VM_STRINGIFY2(x) #x
#define VM_STRINGIFY(x) VM_STRINGIFY2(x)

namespace {
constexpr char kOpenGLModule[] = "libobs-opengl.so." VM_STRINGIFY(LIBOBS_API_MAJOR_VER);
constexpr char kDirect3DModule[] = "libobs-d3d11.so";
}  // namespace

bool PrepareObsPlatform() {
  static Display* display = OpenXDisplay(nullptr);
  if (!display) return false;
  obs_set_nix_platform(OBS_NIX_PLATFORM_X11_EGL);
  obs_set_nix_platform_display(display);
  return true;
}

const char* ObsOpenGLGraphicsModule() { return kOpenGLModule; }
const char* ObsDirect3DGraphicsModule() { return kDirect3DModule; }
