#include "services/recommend/CbllRecommend.h"

#include <algorithm>
#include <thread>

#include "platform/win32/core/windows.h"
#include "services/client/IServiceClient.h"
#include "services/recommend/CTaskRecommend.h"
#include "services/recommend/RecommendTaskCounter.h"
#include "services/recommend/SDlgRecommend.h"
#include "services/recommend/recommend_page.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

constexpr wchar_t kWaiting[] = L"waiting";

int HalfTheHardwareThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency() / 2)); }

}  // namespace

CbllRecommend::CbllRecommend(std::wstring moduleName)
    : loader_(std::make_shared<CBLLAdvertiseMgrLoader>(std::move(moduleName))), pool_(HalfTheHardwareThreads()) {}

CbllRecommend::~CbllRecommend() {
  link_->Cut();
  dialog_.reset();
  // The tasks' Stop abandons their openings: the workers return at once.
  pool_.CancelAll(true);
  *alive_ = false;
}

int CbllRecommend::ShowRecommendDlg() {
  if (dialog_) return 1;
  dialog_ = std::make_shared<SOUI::SDlgRecommend>(*this);
  // Held here too: the dialog may be forgotten while its run is still on the stack.
  const std::shared_ptr<SOUI::SDlgRecommend> dialog = dialog_;
  const int result = static_cast<int>(dialog->DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
  dialog_.reset();
  return result;
}

void CbllRecommend::OnJsRecommend(int action, int taskId, const std::wstring& address, const std::wstring& title,
                                  const std::wstring& detail) {
  if (action == kRecommendActionClose) {
    if (dialog_) PostMessageW(dialog_->m_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  if (action != kRecommendActionOpen) return;
  auto task = std::make_shared<CTaskRecommend>(link_, loader_, taskId, GetServiceClient()->GetUserId(), address, title,
                                               detail);
  SetScript(taskId, FormatAdStatusScript(taskId, kWaiting));
  RunScript(taskId);
  pool_.AddTask(RecommendTaskCounter::NextTaskName(), std::move(task));
}

void CbllRecommend::PostTaskStatus(int code, const std::optional<std::wstring>& text, int taskId) {
  std::optional<std::wstring> script;
  if (text) script = FormatAdStatusScript(taskId, *text);
  mainThread_.PostTask(0, 0, 0, false,
                       [this, alive = alive_, code, taskId, script = std::move(script)](unsigned, unsigned, long) {
                         if (*alive) OnTaskStatus(code, taskId, script);
                         return 0;
                       });
}

void CbllRecommend::OnTaskStatus(int code, int taskId, std::optional<std::wstring> script) {
  if (code == kRecommendText && script) {
    SetScript(taskId, *script);
    RunScript(taskId);
  } else if (code == kRecommendFinished) scripts_.erase(taskId);
}

void CbllRecommend::SetScript(int taskId, const std::wstring& script) { scripts_[taskId] = script; }

bool CbllRecommend::ReplayScripts() {
  if (!dialog_) return false;
  for (const auto& [taskId, script] : scripts_) wkeRunJSW(dialog_->GetWebView(), script.c_str());
  return true;
}

bool CbllRecommend::RunScript(int taskId) {
  const auto it = scripts_.find(taskId);
  if (!dialog_ || it == scripts_.end()) return false;
  wkeRunJSW(dialog_->GetWebView(), it->second.c_str());
  return true;
}
