// The display's loss is handled on the connections the program opens and on Qt's: a program that
// links the handling still calls Xlib's and xcb's own functions, whatever library calls them.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/signals/display_loss.h"

namespace {

std::string LibraryDefining(const char* symbol) {
  Dl_info info{};
  void* const address = dlsym(RTLD_DEFAULT, symbol);
  if (!address || !dladdr(address, &info) || !info.dli_fname) return {};
  return info.dli_fname;
}

TEST(DisplayLossLink, XlibAndXcbAreTheLibrariesOwn) {
  // Referenced, so that the handling is linked in.
  EXPECT_FALSE(DisplayLost());
  for (const auto& [symbol, library] : {std::pair{"XOpenDisplay", "libX11.so"}, std::pair{"xcb_query_keymap_reply", "libxcb.so"}})
    EXPECT_NE(LibraryDefining(symbol).find(library), std::string::npos) << symbol << " comes from " << LibraryDefining(symbol);
}

}  // namespace
