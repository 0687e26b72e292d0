#pragma once
// What a recording output reports of its libobs output's signals, one operation per signal.
// The output holds a pointer to one (not owned), set by whoever creates the output.
//
// Threading: every operation is called on a libobs thread. An implementation hands its work to
// the user-interface thread and returns at once: it never waits for that thread, which may at
// the same moment be stopping or destroying the output.
#include <string>

class IRecOutput;

class IRecOutputRecall {
 public:
  virtual void OnStarting(IRecOutput* output) = 0;
  virtual void OnStart(IRecOutput* output) = 0;
  virtual void OnPause(IRecOutput* output) = 0;
  virtual void OnUnpause(IRecOutput* output) = 0;
  virtual void OnStopping(IRecOutput* output) = 0;
  virtual void OnStop(IRecOutput* output) = 0;
  // The finished recording (UTF-8 path).
  virtual void OnFileFinished(const std::string& fileName, IRecOutput* output) = 0;
  virtual void OnDeactivate(IRecOutput* output) = 0;
  // One finished segment of a segmented recording (UTF-8 path).
  virtual void OnSegmentFinished(const std::string& fileName, IRecOutput* output) = 0;

 protected:
  ~IRecOutputRecall() = default;
};
