#include "platform/win32/core/debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
DebugOutputSink g_sink;

bool WantsStandardError() {
  static const bool wanted = [] {
    const char* v = std::getenv("VELMARIS_DEBUG_OUTPUT");
    return v && std::strcmp(v, "stderr") == 0;
  }();
  return wanted;
}

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
  if (!text) return;
  const std::wstring line(text);
  DebugOutputSink sink;
  {
    std::lock_guard lock(g_mutex);
    sink = g_sink;
    if (WantsStandardError()) std::fprintf(stderr, "%ls", line.c_str());
  }
  if (sink) sink(line);
}

DebugOutputSink SetDebugOutputSink(DebugOutputSink sink) {
  std::lock_guard lock(g_mutex);
  std::swap(sink, g_sink);
  return sink;
}
