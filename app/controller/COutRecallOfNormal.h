#pragma once
// The controller's recall of every ordinary recording. libobs threads call it; it never waits for
// the user-interface thread (which may be stopping or destroying that very output): each call
// posts a copy of what it needs, through its own task owner, and the handlers refresh the views,
// report a failed stop, list each finished segment and file, and tidy up when the output let go.
//
// Threading: the nine operations on libobs threads; everything else on the user-interface thread.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/filelist/FileListItem.h"
#include "app/modeset/CMgrMode.h"
#include "engine/output/IRecOutputRecall.h"
#include "engine/output/RecOutputConfig.h"

class CAdapterListFile;
class CBllRecord;
class CMgrMainThreadTask;
class CStateUtil;

class COutRecallOfNormal : public IRecOutputRecall {
 public:
  // `record` (not owned) outlives the recall.
  explicit COutRecallOfNormal(CBllRecord* record);
  // Runs the handlers still pending at once.
  virtual ~COutRecallOfNormal();
  COutRecallOfNormal(const COutRecallOfNormal&) = delete;
  COutRecallOfNormal& operator=(const COutRecallOfNormal&) = delete;

  void OnStarting(IRecOutput* output) override;
  void OnStart(IRecOutput* output) override;
  void OnPause(IRecOutput* output) override;
  void OnUnpause(IRecOutput* output) override;
  void OnStopping(IRecOutput* output) override;
  void OnStop(IRecOutput* output) override;
  void OnFileFinished(const std::string& fileName, IRecOutput* output) override;
  void OnDeactivate(IRecOutput* output) override;
  void OnSegmentFinished(const std::string& fileName, IRecOutput* output) override;

  // The configuration the next start writes by.
  void SetConfig(const RecOutputConfig& config) { config_ = config; }
  // The recording time the record bar last showed, kept for the camera recording window.
  const std::wstring& GetDurationText() const { return durationText_; }
  void SetDurationText(const std::wstring& text) { durationText_ = text; }
  // The file being written or just finished.
  std::wstring GetCurrentPath() const { return currentPath_; }
  void SetCurrentPath(const std::wstring& path) { currentPath_ = path; }
  // The list finished files go to (not owned; none: they are not listed).
  void SetFileList(CAdapterListFile* fileList) { fileList_ = fileList; }
  // The controller whose state bit 1 says the program leaves once the recording ended (not owned).
  void SetController(const CStateUtil* controller) { controller_ = controller; }
  // Whether that controller's bit 1 is set.
  bool IsLeaving() const;
  // The builder of the recording that starts: its finished file is reported with it, and it
  // finishes its stop when the output ended by itself.
  void SetBuilder(ModeBuilderPtr builder) { builder_ = std::move(builder); }
  // Whether the deactivation of `output` was handled: libobs signals it a moment before the output
  // stops counting as active, and the program may leave from that handler.
  bool HasEnded(const IRecOutput* output) const { return output && output == ended_; }
  // Whether `output` is still letting go of its file after its stop: from libobs's "stop" while
  // it still counts as active, and from its deactivation until that was handled here. A start
  // pressed then waits for the end; a stop has nothing left to stop.
  bool IsLettingGo(const IRecOutput* output) const;
  // A new output may take the address of one that ended.
  void ForgetEnded();
  // The stop steps the builder still owes an output that ended without its stop (none after a
  // stop through the builder, nor while the output still runs).
  void FinishBuilderStop();

 private:
  void Post(void (COutRecallOfNormal::*handler)());
  void HandleApply();
  void HandleStart();
  void HandleStop(bool hasError, const std::string& lastError);
  void HandleFileFinished(const std::string& fileName);
  void HandleDeactivate(const IRecOutput* output);
  void HandleWaitingStart();
  void HandleSegmentFinished(const std::string& fileName);
  // The list entry of a finished file or segment, with its probed duration; none when the file
  // is gone.
  std::optional<FileListItem> ProbedItem(const std::string& fileName) const;

  CBllRecord* record_;
  CAdapterListFile* fileList_ = nullptr;
  const CStateUtil* controller_ = nullptr;
  ModeBuilderPtr builder_;
  const IRecOutput* ended_ = nullptr;
  // Set on libobs's threads as its "stop" and "deactivate" signals come; only compared.
  std::atomic<const IRecOutput*> stopped_{nullptr};
  std::atomic<const IRecOutput*> deactivated_{nullptr};
  RecOutputConfig config_;
  std::wstring currentPath_;
  std::wstring durationText_;
  std::unique_ptr<CMgrMainThreadTask> tasks_;
};
