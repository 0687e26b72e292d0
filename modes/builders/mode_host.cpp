#include "modes/builders/HeadlessModeHost.h"
#include "modes/builders/IModeHost.h"

namespace {

IModeHost* g_host = nullptr;

IModeHost* Headless() {
  static HeadlessModeHost host;
  return &host;
}

}  // namespace

void SetModeHost(IModeHost* host) { g_host = host; }

IModeHost* GetModeHost() { return g_host ? g_host : Headless(); }
