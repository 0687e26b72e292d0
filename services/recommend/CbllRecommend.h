#pragma once
// The recommendation's controller: shows the recommendation dialog (one at a time), starts a task
// for each item its page asks to open, keeps the latest status call of every running task and
// runs it in the page, also in a page opened later, until the task ends. Statuses come from the
// tasks' workers to the user-interface thread. Up to half the hardware threads' tasks run at once
// (at least one); closing the dialog does not stop them.
//
// The controller loads the advertisement module for itself; a missing module or export fails
// every item. Going away it never waits for the desktop's opener: tasks still opening an item are
// abandoned (each keeps the module loaded until its opening ends) and nothing is delivered after.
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
#include "services/recommend/RecommendTaskLink.h"

namespace SOUI {
class SDlgRecommend;
}  // namespace SOUI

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

  // Runs the dialog modally over the window on top: its end code (2 closed); 1 at once while one
  // is open.
  int ShowRecommendDlg();
  // The page's call: kRecommendActionClose closes the open dialog, kRecommendActionOpen starts a
  // task opening `address` ("waiting" first); other actions do nothing.
  void OnJsRecommend(int action, int taskId, const std::wstring& address, const std::wstring& title,
                     const std::wstring& detail);
  // From a task's worker: the status (a text, or none) goes to OnTaskStatus, its page call made
  // here.
  void PostTaskStatus(int code, const std::optional<std::wstring>& text, int taskId);
  // A text's call becomes the task's latest; a finished task's call is forgotten.
  virtual void OnTaskStatus(int code, int taskId, std::optional<std::wstring> script);

  void SetScript(int taskId, const std::wstring& script);
  // Every task's latest call in the open dialog's page, by id; false without a dialog.
  bool ReplayScripts();
  // The task's latest call in the open dialog's page; false without a dialog or call.
  bool RunScript(int taskId);
  CBLLAdvertiseMgrLoader& GetAdvertiseLoader() { return *loader_; }

 private:
  // Shared with the tasks, which may outlive the controller.
  std::shared_ptr<CBLLAdvertiseMgrLoader> loader_;
  std::shared_ptr<RecommendTaskLink> link_ = std::make_shared<RecommendTaskLink>(*this);
  std::map<int, std::wstring> scripts_;
  std::shared_ptr<SOUI::SDlgRecommend> dialog_;
  // Cleared when the controller goes, before its owner runs what is still queued.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  CMgrMainThreadTask mainThread_;
  // Last, so that it goes first: no task runs once the rest goes.
  CMgrTask pool_;
};
