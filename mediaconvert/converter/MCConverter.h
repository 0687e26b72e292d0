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
// Stop() is called, another operation starts or the converter goes. An output that is one of the
// inputs (the same file under any path) is refused before anything is opened: AVERROR(EINVAL)
// ("MCConverter::Run"), the input untouched.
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
#include "mediaconvert/hooks/SegMentHook.h"
#include "mediaconvert/job/MCConvertJob.h"

class IStateMachineHook;
class MCConsoleFile;
struct MCLegacyContext;
class MCStateContext;

// The default segment namer: "<folder>/<input's stem><start>-<end>.<extension>" (µs).
std::string MakeSegmentName(void* user, const std::string& input, const std::string& folder, std::int64_t start,
                            std::int64_t end, const std::string& extension);

class MCConverter : public IMCProgressTarget {
 public:
  MCConverter();
  ~MCConverter() override;
  MCConverter(const MCConverter&) = delete;
  MCConverter& operator=(const MCConverter&) = delete;

  // Converts one file; plays it backwards when the job says so. `consoleFile` (or null): the
  // file that receives the call's console messages instead of standard error.
  int Convert(const std::string& input, const std::string& output, const MCConvertJob& job,
              const char* consoleFile = nullptr);
  // Plays the inputs from `firstIndex` on one after the other into one output; 0 at once for
  // an empty list. The closing report names the last input.
  int Merge(const std::vector<std::string>& inputs, const std::string& output, const MCConvertJob& job,
            std::size_t firstIndex = 0, const char* consoleFile = nullptr);
  // Keeps the job's ranges of the input, joined; no range keeps the whole input.
  int Cut(const std::string& input, const std::string& output, const MCConvertJob& job);
  // Shows the first picture of the job's title media at its title start for the title duration,
  // then the input.
  int AddTitlePage(const std::string& input, const std::string& output, const MCConvertJob& job);
  // One file per range of the job in `folder`, named by `namer` (MakeSegmentName when null) with
  // `extension` ("mp4" when null). Throws std::out_of_range for an empty range list, before
  // anything is opened.
  int Segment(const std::string& input, const std::string& folder, const char* extension, void* user,
              MCSegmentNamer namer, const MCConvertJob& job);

  // The older conversion: the inputs from `firstIndex` on, one after the other, into one output
  // through the older transcoders (the job's ranges, replacement audio, picture chain and
  // progress interval). 0; -1 when the job keeps neither audio nor video, the first index is
  // outside the list or the output is one of the inputs (nothing is opened then), the output
  // cannot be made, a step fails or the run is cancelled, and the output path then keeps what it
  // held.
  int ConvertAudio(const std::vector<std::string>& inputs, const std::string& output, const MCConvertJob& job,
                   std::size_t firstIndex = 0);
  // Make and free the older conversion's files, buffers and transcoders.
  void OpenFiles();
  void CloseFiles();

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
  enum class Operation { Convert, Merge, Cut, Segment, TitlePage };
  // What a cancelled run was asked to do; only the same request continues it.
  struct Request {
    Operation operation;
    std::vector<std::string> inputs;
    std::string output;
    MCConvertJob job;
    // Anything else the operation was given (segment naming).
    std::string details;

    bool operator==(const Request&) const = default;
  };
  using HookMaker = std::function<std::unique_ptr<IStateMachineHook>()>;

  // Runs the request over `runInput` into `runOutput` (continuing a cancelled run of it); the
  // run's code. `hidden`: the run writes a hidden file that becomes the output when finished.
  int Run(const Request& request, const std::string& runInput, const std::string& runOutput, bool hidden,
          const HookMaker& makeHook);
  // The console message of a failure, else the closing report under `name`.
  void Close(MCConsoleFile* console, const std::string& name);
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
  // The older conversion's copy of the caller's job and what it works on.
  MCConvertJob ownJob_;
  std::unique_ptr<MCLegacyContext> legacy_;
};
