// The renderer check against the test X server's Mesa, and against the ways it can be missing:
// libglvnd given no vendor library, and an X server that does not answer.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/graphics/opengl_probe.h"

namespace {

// The probe's answer in a fresh process with `environment` ("NAME=value ...") added.
int ProbeIn(const std::string& environment) {
  const std::string command = "env " + environment + " " PROBE_OPENGL_PATH;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OpenGLProbe, TheTestDisplayOffersOpenGL33Core) { EXPECT_TRUE(ProbeOpenGL33Core()); }

TEST(OpenGLProbe, NoVendorLibraryOrNoXServerMeansNoRenderer) {
  EXPECT_EQ(ProbeIn(""), 0);
  EXPECT_EQ(ProbeIn("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json"), 1);
  EXPECT_EQ(ProbeIn("DISPLAY=:4711"), 1);
}

}  // namespace
