#include "tests/support/x_errors.h"

#include <cstdio>

#include <X11/Xlib.h>

namespace {

int NoteError(Display* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof(text));
  std::fprintf(stderr, "X error ignored: %s (request %d)\n", text, error->request_code);
  return 0;
}

}  // namespace

void KeepXErrorsFromEndingTheProcess() {
  // Once: a handler installed later (one that chains to this) stays in place.
  static const bool installed = (XSetErrorHandler(NoteError), true);
  (void)installed;
}
