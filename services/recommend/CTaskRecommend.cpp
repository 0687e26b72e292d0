#include "services/recommend/CTaskRecommend.h"

#include <thread>

#include "services/advertise/CBLLAdvertiseMgrLoader.h"
#include "services/recommend/CbllRecommend.h"
#include "services/recommend/RecommendTaskLink.h"

namespace {

constexpr wchar_t kFinished[] = L"finish;";
constexpr wchar_t kOpened[] = L"打开成功";
constexpr wchar_t kNotOpened[] = L"打开失败";

}  // namespace

CTaskRecommend::CTaskRecommend(std::shared_ptr<RecommendTaskLink> link, std::shared_ptr<CBLLAdvertiseMgrLoader> loader,
                               int taskId, std::wstring userId, std::wstring address, std::wstring title,
                               std::wstring detail)
    : link_(std::move(link)),
      loader_(std::move(loader)),
      taskId_(taskId),
      userId_(std::move(userId)),
      address_(std::move(address)),
      title_(std::move(title)),
      detail_(std::move(detail)) {}

bool CTaskRecommend::Run() {
  link_->Post(kRecommendStarted, std::nullopt, taskId_);
  std::thread([self = shared_from_this()] { self->Open(); }).detach();
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return ended_ || abandoned_; });
  if (!ended_) return false;
  const bool opened = opened_;
  lock.unlock();
  link_->Post(kRecommendText, std::wstring(kFinished) + (opened ? kOpened : kNotOpened), taskId_);
  link_->Post(kRecommendFinished, std::nullopt, taskId_);
  return false;
}

bool CTaskRecommend::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  abandoned_ = true;
  changed_.notify_all();
  return true;
}

void CTaskRecommend::Open() {
  const bool opened = OpenWithModule();
  std::lock_guard<std::mutex> lock(mutex_);
  opened_ = opened;
  ended_ = true;
  changed_.notify_all();
}

bool CTaskRecommend::OpenWithModule() {
  IBLLAdvertiseMgr* mgr = loader_->GetMgr2();
  if (!mgr) return false;
  mgr->SetFlag(kAdvertiseMgrFlagInline);
  mgr->SetCallback(this);
  mgr->SetUserId(userId_.c_str());
  const bool opened = mgr->OpenAd(address_.c_str(), title_.c_str(), detail_.c_str());
  loader_->ReleaseMgr2(&mgr);
  return opened;
}

void CTaskRecommend::OnAdStatus(const wchar_t* status) {
  link_->Post(kRecommendText, std::wstring(status ? status : L""), taskId_);
}
