#pragma once
// How a fuzz target reports a broken promise of the code it drives: the promise on standard error,
// then an abort, which libFuzzer records as a finding together with the input that broke it.
#include <cstdio>
#include <cstdlib>

inline void Promise(bool kept, const char* promise) {
  if (kept) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}
