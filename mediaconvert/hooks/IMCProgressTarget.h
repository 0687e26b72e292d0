#pragma once
// Where a hook reports how far a run has read its input and written its output, and where it
// learns that the run is to be cancelled. The converter that owns the run implements it.
// Threading: called in the run's thread; KeepGoing() may change from any thread.
#include <cstdint>
#include <string>

class IMCProgressTarget {
 public:
  virtual ~IMCProgressTarget() = default;
  // `done` of `total` (µs); the result is the receiver's answer, not used by the hooks.
  virtual bool ReportProgress(std::int64_t done, std::int64_t total, const std::wstring& name) = 0;
  virtual bool ReportReadProgress(std::int64_t done, std::int64_t total, const std::wstring& name) = 0;
  virtual bool KeepGoing() const = 0;
  // Progress starts again from nothing (a further input of a merge).
  virtual void ResetProgress() {}
};
