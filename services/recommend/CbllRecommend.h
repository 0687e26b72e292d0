#pragma once
// The recommendation's controller: starts a task for each item the page asks to open, keeps the
// latest status call of every running task and hands statuses from the tasks' workers to the
// user-interface thread. Up to half the hardware threads' tasks run at once (at least one).
//
// The controller loads the advertisement module for itself; a missing module or export fails
// every item. Going away it waits for the running tasks (the module's open ends within its own
// limit) and delivers nothing after.
//
// Threading: user-interface thread, except PostTaskStatus (the tasks' workers) and
// GetAdvertiseLoader's getters (any thread).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "foundation/tasks/CMgrTask.h"
#include "services/advertise/CBLLAdvertiseMgrLoader.h"

// Status codes of a task.
inline constexpr int kRecommendStarted = 0;
inline constexpr int kRecommendText = 1;
inline constexpr int kRecommendFinished = 2;

// The page's actions of "jsReommendDlg".
inline constexpr int kRecommendActionClose = 0;
inline constexpr int kRecommendActionOpen = 1;

class CbllRecommend {
 public:
  // Tests name another module of the program folder.
  explicit CbllRecommend(std::wstring moduleName = kAdvModuleName);
  virtual ~CbllRecommend();
  CbllRecommend(const CbllRecommend&) = delete;
  CbllRecommend& operator=(const CbllRecommend&) = delete;

  // The page's call: kRecommendActionOpen starts a task opening `address` ("waiting" first);
  // other actions do nothing here.
  void OnJsRecommend(int action, int taskId, const std::wstring& address, const std::wstring& title,
                     const std::wstring& detail);
  // From a task's worker: the status (a text, or none) goes to OnTaskStatus, its page call made
  // here.
  void PostTaskStatus(int code, const std::optional<std::wstring>& text, int taskId);
  // A text's call becomes the task's latest; a finished task's call is forgotten.
  virtual void OnTaskStatus(int code, int taskId, std::optional<std::wstring> script);

  void SetScript(int taskId, const std::wstring& script);
  CBLLAdvertiseMgrLoader& GetAdvertiseLoader() { return loader_; }

 private:
  CBLLAdvertiseMgrLoader loader_;
  std::map<int, std::wstring> scripts_;
  // Cleared when the controller goes, before its owner runs what is still queued.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  CMgrMainThreadTask mainThread_;
  // Last, so that it goes first: no task runs once the rest goes.
  CMgrTask pool_;
};
