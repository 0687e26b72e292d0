#pragma once
// What the running system says about itself: the distribution from /etc/os-release (falling back
// to /usr/lib/os-release) and the kernel from uname. Read on every call; thread-safe.
#include <string>

struct KernelVersion {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned patch = 0;
  unsigned revision = 0;  // the distribution's number after the first '-' ("6.1.0-18-amd64": 18)
};

KernelVersion RunningKernelVersion();
// The machine name uname reports ("x86_64", "aarch64", ...).
std::string MachineName();
// A field of os-release with its quotes and escapes removed; empty when it is missing.
std::string OsReleaseField(const std::string& field);
