#include "services/recommend/CTaskRecommend.h"

#include "services/recommend/CbllRecommend.h"

namespace {

constexpr wchar_t kFinished[] = L"finish;";
constexpr wchar_t kOpened[] = L"打开成功";
constexpr wchar_t kNotOpened[] = L"打开失败";

}  // namespace

CTaskRecommend::CTaskRecommend(CbllRecommend& owner, int taskId, std::wstring userId, std::wstring address,
                               std::wstring title, std::wstring detail)
    : owner_(owner),
      taskId_(taskId),
      userId_(std::move(userId)),
      address_(std::move(address)),
      title_(std::move(title)),
      detail_(std::move(detail)) {}

bool CTaskRecommend::Run() {
  owner_.PostTaskStatus(kRecommendStarted, std::nullopt, taskId_);
  const bool opened = OpenWithModule();
  owner_.PostTaskStatus(kRecommendText, std::wstring(kFinished) + (opened ? kOpened : kNotOpened), taskId_);
  owner_.PostTaskStatus(kRecommendFinished, std::nullopt, taskId_);
  return false;
}

bool CTaskRecommend::OpenWithModule() {
  CBLLAdvertiseMgrLoader& loader = owner_.GetAdvertiseLoader();
  IBLLAdvertiseMgr* mgr = loader.GetMgr2();
  if (!mgr) return false;
  mgr->SetFlag(kAdvertiseMgrFlagInline);
  mgr->SetCallback(this);
  mgr->SetUserId(userId_.c_str());
  const bool opened = mgr->OpenAd(address_.c_str(), title_.c_str(), detail_.c_str());
  loader.ReleaseMgr2(&mgr);
  return opened;
}

void CTaskRecommend::OnAdStatus(const wchar_t* status) {
  owner_.PostTaskStatus(kRecommendText, std::wstring(status ? status : L""), taskId_);
}
