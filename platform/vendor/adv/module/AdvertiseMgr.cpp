#include "platform/vendor/adv/module/AdvertiseMgr.h"

namespace {

constexpr wchar_t kStatusOpening[] = L"opening";
constexpr wchar_t kStatusOpened[] = L"opened";
constexpr wchar_t kStatusOpenFailed[] = L"open failed";

}  // namespace

AdvertiseMgr::~AdvertiseMgr() {
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool AdvertiseMgr::OpenAd(const wchar_t* address, const wchar_t*, const wchar_t*) {
  const std::wstring target = address ? address : L"";
  if (!IsBrowserAddress(target)) return false;
  std::unique_lock<std::mutex> lock(queueLock_);
  if (inline_) {
    lock.unlock();
    return Open(target);
  }
  if (stopping_) return false;
  queue_.push_back(target);
  if (!worker_.joinable()) worker_ = std::thread(&AdvertiseMgr::Work, this);
  wake_.notify_one();
  return true;
}

void AdvertiseMgr::SetCallback(IBLLAdvertiseMgrInterface* callback) {
  std::lock_guard<std::mutex> lock(callbackLock_);
  callback_ = callback;
}

void AdvertiseMgr::SetFlag(int flag) {
  std::lock_guard<std::mutex> lock(queueLock_);
  inline_ = flag == kAdvertiseMgrFlagInline;
}

bool AdvertiseMgr::Open(const std::wstring& address) {
  Report(kStatusOpening);
  bool opened = false;
  {
    std::lock_guard<std::mutex> lock(openerLock_);
    opened = opener_.Open(address);
  }
  Report(opened ? kStatusOpened : kStatusOpenFailed);
  return opened;
}

void AdvertiseMgr::Report(const wchar_t* status) {
  std::lock_guard<std::mutex> lock(callbackLock_);
  if (callback_) callback_->OnAdStatus(status);
}

void AdvertiseMgr::Work() {
  std::unique_lock<std::mutex> lock(queueLock_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::wstring address = queue_.front();
    queue_.pop_front();
    lock.unlock();
    Open(address);
    lock.lock();
  }
}
