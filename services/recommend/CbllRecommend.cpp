#include "services/recommend/CbllRecommend.h"

#include <algorithm>
#include <thread>

#include "services/client/IServiceClient.h"
#include "services/recommend/CTaskRecommend.h"
#include "services/recommend/RecommendTaskCounter.h"
#include "services/recommend/recommend_page.h"

namespace {

constexpr wchar_t kWaiting[] = L"waiting";

int HalfTheHardwareThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency() / 2)); }

}  // namespace

CbllRecommend::CbllRecommend(std::wstring moduleName) : loader_(std::move(moduleName)), pool_(HalfTheHardwareThreads()) {}

CbllRecommend::~CbllRecommend() {
  pool_.CancelAll(true);
  *alive_ = false;
}

void CbllRecommend::OnJsRecommend(int action, int taskId, const std::wstring& address, const std::wstring& title,
                                  const std::wstring& detail) {
  if (action != kRecommendActionOpen) return;
  auto task =
      std::make_shared<CTaskRecommend>(*this, taskId, GetServiceClient()->GetUserId(), address, title, detail);
  SetScript(taskId, FormatAdStatusScript(taskId, kWaiting));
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
  if (code == kRecommendText && script) SetScript(taskId, *script);
  else if (code == kRecommendFinished) scripts_.erase(taskId);
}

void CbllRecommend::SetScript(int taskId, const std::wstring& script) { scripts_[taskId] = script; }
