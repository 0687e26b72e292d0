#include "mediaconvert/converter/MCConverter.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/error.h>
}

#include "engine/media/util/mc_text.h"
#include "mediaconvert/converter/MCConsoleFile.h"
#include "mediaconvert/hooks/ConvertHook.h"
#include "mediaconvert/hooks/UpEndHook.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

constexpr char kAbortFunction[] = "MCStateContext::Abort";
constexpr char kCommitFunction[] = "MCOutputFile::Commit";
// The closing report of a successful operation.
constexpr std::int64_t kWhole = 100;

bool IsCancelRecord(const MCErrorInfo& error) {
  return error.code == AVERROR_EXIT && error.functionName == kAbortFunction;
}

}  // namespace

MCConverter::MCConverter() = default;

MCConverter::~MCConverter() { Release(); }

int MCConverter::Convert(const std::string& input, const std::string& output, const MCConvertJob& job,
                         const char* consoleFile) {
  avdevice_register_all();
  MCConsoleFile console(consoleFile);
  const bool backwards = job.effects.playBackwards;
  const int code = Run(Request{Operation::Convert, {input}, output, job}, input,
                       [this, backwards]() -> std::unique_ptr<IStateMachineHook> {
                         if (backwards) return std::make_unique<UpEndHook>(this);
                         return std::make_unique<ConvertHook>(this);
                       });
  const MCErrorInfo error = GetErrorInfo();
  if (!error.errorText.empty()) {
    console.PrintError(error);
  } else {
    ReportProgress(kWhole, kWhole, MCUtf8ToWide(input));
  }
  return code;
}

int MCConverter::Run(const Request& request, const std::string& runInput, const HookMaker& makeHook) {
  if (Continues(request)) {
    context_->error = MCErrorInfo{};
    context_->Resume();
  } else {
    Release();
    lastError_ = MCErrorInfo{};
    outputFile_ = MCOutputFile(request.output, request.job.formatName);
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
