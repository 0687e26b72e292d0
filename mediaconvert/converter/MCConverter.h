#pragma once
// The media conversion library's one object: each entry point builds a run of the conversion
// state machine from a job, an input and an output, gives it the operation's hook and runs it to
// the end in the calling thread. Results are 0 or a negative FFmpeg code; GetErrorInfo() names
// the failing function.
//
// Progress goes to `progress` (read and write side, never backwards; a successful operation ends
// with one write report of 100 of 100, named `displayName` or else after the input). Clearing
// `keepGoing` cancels: the call returns AVERROR_EXIT ("MCStateContext::Abort") soon after, with
// no closing report. The same call again (same operation, paths and job) with `keepGoing` set
// goes on where the cancelled run stopped; any other call starts anew.
//
// The output path only ever receives a finished file: the run writes a hidden file beside it
// (see MCOutputFile), which a failure removes and a cancelled run keeps until it is continued,
// Stop() is called, another operation starts or the converter goes.
//
// Threading: one run at a time, in the caller's thread; `keepGoing` may be cleared from any
// thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/util/MCErrorInfo.h"
#include "mediaconvert/converter/IMCConvertProgress.h"
#include "mediaconvert/muxer/MCOutputFile.h"
#include "mediaconvert/converter/MCProgressGate.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/job/MCConvertJob.h"

class IStateMachineHook;
class MCStateContext;

class MCConverter : public IMCProgressTarget {
 public:
  MCConverter();
  ~MCConverter() override;
  MCConverter(const MCConverter&) = delete;
  MCConverter& operator=(const MCConverter&) = delete;

  // Converts one file; plays it backwards when the job says so. `consoleFile` (or null): the
  // file that receives the call's console messages instead of the standard output.
  int Convert(const std::string& input, const std::string& output, const MCConvertJob& job,
              const char* consoleFile = nullptr);

  // The last run's error record; empty when there was none.
  MCErrorInfo GetErrorInfo() const;
  // Ends the last run for good, removing what a cancelled run had written. 0.
  int Stop();

  bool ReportProgress(std::int64_t done, std::int64_t total, const std::wstring& name) override;
  bool ReportReadProgress(std::int64_t done, std::int64_t total, const std::wstring& name) override;
  void ResetProgress() override;
  bool KeepGoing() const override { return keepGoing; }

  // Cleared by the owner, from any thread, to cancel; the converter never sets it back.
  std::atomic<bool> keepGoing{true};
  // Not owned; may be null.
  IMCConvertProgress* progress = nullptr;
  // Reported instead of the input's name when not empty.
  std::wstring displayName;

 private:
  enum class Operation { Convert };
  // What a cancelled run was asked to do; only the same request continues it.
  struct Request {
    Operation operation;
    std::vector<std::string> inputs;
    std::string output;
    MCConvertJob job;

    bool operator==(const Request&) const = default;
  };
  using HookMaker = std::function<std::unique_ptr<IStateMachineHook>()>;

  // Runs the request over `runInput` (continuing a cancelled run of it); the run's code.
  int Run(const Request& request, const std::string& runInput, const HookMaker& makeHook);
  bool Continues(const Request& request) const;
  // Ends the run: the context and hook go, and the written file moves to the output on success.
  void Finish();
  // Drops the last run and whatever it had written.
  void Release();
  bool Report(MCProgressGate& gate, std::int64_t done, std::int64_t total, const std::wstring& name, bool read);

  MCProgressGate writeGate_;
  MCProgressGate readGate_;
  std::unique_ptr<MCStateContext> context_;
  std::unique_ptr<IStateMachineHook> hook_;
  std::optional<Request> request_;
  MCOutputFile outputFile_;
  MCErrorInfo lastError_;
};
