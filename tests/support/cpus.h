#pragma once
// Which processors a benchmark, or a test under load, runs on.
#include <sched.h>

// The last two processors this process may run on, or all of them when there are no more.
inline cpu_set_t LastTwoCpus() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof(allowed), &allowed);
  cpu_set_t two;
  CPU_ZERO(&two);
  int taken = 0;
  for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && taken < 2; --cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    CPU_SET(cpu, &two);
    ++taken;
  }
  return two;
}
