#include "mediaconvert/converter/MCConverter.h"

#include <stdexcept>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/error.h>
}

#include "engine/media/util/mc_text.h"
#include "mediaconvert/converter/MCConsoleFile.h"
#include "engine/media/util/mc_paths.h"
#include "mediaconvert/hooks/ConvertHook.h"
#include "mediaconvert/hooks/CutHook.h"
#include "mediaconvert/hooks/MergeHook.h"
#include "mediaconvert/hooks/TitlePageHook.h"
#include "mediaconvert/hooks/UpEndHook.h"
#include "mediaconvert/legacy/MCLegacyContext.h"
#include "mediaconvert/muxer/output_identity.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

constexpr char kAbortFunction[] = "MCStateContext::Abort";
constexpr char kCommitFunction[] = "MCOutputFile::Commit";
constexpr char kRunFunction[] = "MCConverter::Run";
// The closing report of a successful operation.
constexpr std::int64_t kWhole = 100;
constexpr char kSegmentExtension[] = "mp4";
constexpr char kEmptyRangesText[] = "invalid vector<T> subscript";

bool IsCancelRecord(const MCErrorInfo& error) {
  return error.code == AVERROR_EXIT && error.functionName == kAbortFunction;
}

}  // namespace

std::string MakeSegmentName(void*, const std::string& input, const std::string& folder, std::int64_t start,
                            std::int64_t end, const std::string& extension) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + MCGetFileStemA(input) + std::to_string(start) + "-" + std::to_string(end) + "." + extension;
}

MCConverter::MCConverter() = default;

MCConverter::~MCConverter() { Release(); }

int MCConverter::Convert(const std::string& input, const std::string& output, const MCConvertJob& job,
                         const char* consoleFile) {
  avdevice_register_all();
  MCConsoleFile console(consoleFile);
  const bool backwards = job.effects.playBackwards;
  const int code = Run(Request{Operation::Convert, {input}, output, job, {}}, input, output, true,
                       [this, backwards]() -> std::unique_ptr<IStateMachineHook> {
                         if (backwards) return std::make_unique<UpEndHook>(this);
                         return std::make_unique<ConvertHook>(this);
                       });
  Close(&console, input);
  return code;
}

int MCConverter::Merge(const std::vector<std::string>& inputs, const std::string& output, const MCConvertJob& job,
                       std::size_t firstIndex, const char* consoleFile) {
  if (inputs.empty()) return 0;
  if (firstIndex >= inputs.size()) return AVERROR(EINVAL);
  MCConsoleFile console(consoleFile);
  const std::int64_t limit = job.ranges.empty() ? kMCOpenRangeEnd : job.ranges.front().second;
  const int code = Run(Request{Operation::Merge, inputs, output, job, std::to_string(firstIndex)},
                       inputs[firstIndex], output, true, [this, &inputs, firstIndex, limit] {
                         return std::make_unique<MergeHook>(inputs, firstIndex, limit, this);
                       });
  Close(&console, inputs.back());
  return code;
}

int MCConverter::Cut(const std::string& input, const std::string& output, const MCConvertJob& job) {
  const int code = Run(Request{Operation::Cut, {input}, output, job, {}}, input, output, true,
                       [this, &job] { return std::make_unique<CutHook>(job.ranges, this); });
  Close(nullptr, input);
  return code;
}

int MCConverter::AddTitlePage(const std::string& input, const std::string& output, const MCConvertJob& job) {
  MCTitlePage title{job.titleMediaFile, job.titleStart, job.titleDuration, job.titleKeepAspect,
                    static_cast<int>(job.titleRotation)};
  const int code = Run(Request{Operation::TitlePage, {input}, output, job, {}}, input, output, true,
                       [this, &title] { return std::make_unique<TitlePageHook>(title, this); });
  Close(nullptr, input);
  return code;
}

int MCConverter::Segment(const std::string& input, const std::string& folder, const char* extension, void* user,
                         MCSegmentNamer namer, const MCConvertJob& job) {
  if (job.ranges.empty()) throw std::out_of_range(kEmptyRangesText);
  MCSegmentNaming naming{namer ? namer : MakeSegmentName, user, folder, extension ? extension : kSegmentExtension};
  const std::string details = naming.extension + "|" + std::to_string(reinterpret_cast<std::uintptr_t>(naming.namer)) +
                              "|" + std::to_string(reinterpret_cast<std::uintptr_t>(user));
  // The hook names every segment, the first included, and moves each to its name when written;
  // the run's own output is never opened.
  const int code = Run(Request{Operation::Segment, {input}, folder, job, details}, input, folder, false,
                       [this, &job, &naming] { return std::make_unique<SegMentHook>(job.ranges, naming, this); });
  Close(nullptr, input);
  return code;
}

void MCConverter::Close(MCConsoleFile* console, const std::string& name) {
  const MCErrorInfo error = GetErrorInfo();
  if (!error.errorText.empty()) {
    if (console) console->PrintError(error);
  } else {
    ReportProgress(kWhole, kWhole, MCUtf8ToWide(name));
  }
}

int MCConverter::Run(const Request& request, const std::string& runInput, const std::string& runOutput, bool hidden,
                     const HookMaker& makeHook) {
  // Writing over an input would destroy what the run reads; nothing is opened for writing then.
  if (IsOneOfTheInputs(runOutput, request.inputs)) {
    Release();
    lastError_.SetError(AVERROR(EINVAL), kRunFunction);
    lastError_.errorText = kOutputIsInputText;
    return lastError_.code;
  }
  if (Continues(request)) {
    context_->error = MCErrorInfo{};
    context_->Resume();
  } else {
    Release();
    lastError_ = MCErrorInfo{};
    outputFile_ = hidden ? MCOutputFile(runOutput, request.job.formatName) : MCOutputFile::InPlace(runOutput);
    context_ = std::make_unique<MCStateContext>(request.job, runInput, outputFile_.WritePath());
    hook_ = makeHook();
    context_->SetHook(hook_.get());
    request_ = request;
  }
  context_->Run();
  const bool finished = context_->nextStateId == kStateEnd;
  if (!finished && !context_->Running() && context_->error.code == 0) {
    context_->error.SetError(AVERROR_EXIT, kAbortFunction);
  }
  // A cancelled run stays as it is, to be continued.
  if (!IsCancelRecord(context_->error)) Finish();
  return GetErrorInfo().code;
}

bool MCConverter::Continues(const Request& request) const {
  return context_ && hook_ && request_ && *request_ == request && IsCancelRecord(context_->error) &&
         context_->nextStateId != kStateEnd;
}

void MCConverter::Finish() {
  lastError_ = context_->error;
  // The context first: it closes the written file and refers to the hook.
  context_.reset();
  hook_.reset();
  request_.reset();
  if (lastError_.code == 0) {
    const int moved = outputFile_.Commit();
    if (moved < 0) lastError_.SetError(moved, kCommitFunction);
  }
  outputFile_.Discard();
}

void MCConverter::Release() {
  context_.reset();
  hook_.reset();
  request_.reset();
  outputFile_.Discard();
}

MCErrorInfo MCConverter::GetErrorInfo() const { return context_ ? context_->error : lastError_; }

int MCConverter::Stop() {
  Release();
  lastError_ = MCErrorInfo{};
  return 0;
}

bool MCConverter::ReportProgress(std::int64_t done, std::int64_t total, const std::wstring& name) {
  return Report(writeGate_, done, total, name, false);
}

bool MCConverter::ReportReadProgress(std::int64_t done, std::int64_t total, const std::wstring& name) {
  return Report(readGate_, done, total, name, true);
}

void MCConverter::ResetProgress() {
  writeGate_.Reset();
  readGate_.Reset();
}

bool MCConverter::Report(MCProgressGate& gate, std::int64_t done, std::int64_t total, const std::wstring& name,
                         bool read) {
  if (!progress || !keepGoing) return false;
  if (!gate.Admit(done, total)) return false;
  const std::wstring& shown = displayName.empty() ? name : displayName;
  return read ? progress->OnReadProgress(shown, done, total) : progress->OnProgress(shown, done, total);
}
