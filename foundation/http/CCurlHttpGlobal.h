#pragma once
// The process-wide start and end of libcurl. Every request object starts libcurl itself; these
// are for a caller that wants to do it explicitly.
//
// Threading: any thread; the start is serialised by the process's libcurl start lock.
class CCurlHttpGlobal {
 public:
  CCurlHttpGlobal() = default;
  virtual ~CCurlHttpGlobal() = default;

  // True when libcurl is started (now or earlier).
  static bool GlobalInit();
  // Always true; a later GlobalInit does not start libcurl again.
  static bool GlobalCleanup();
};
