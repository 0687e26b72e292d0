#pragma once
// The module's ad manager: it serves no advertisements and contacts no server; OpenAd only hands
// a web address to the desktop's browser (BrowserOpener) and reports how that went.
//
// Threading: every operation may be called from any thread. Statuses are delivered under the
// callback's lock, on the manager's own thread, or on the caller's after SetFlag(1); a callback
// must therefore not call back into the manager.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/vendor/adv/adv_module.h"
#include "platform/vendor/adv/module/BrowserOpener.h"

class AdvertiseMgr final : public IBLLAdvertiseMgr {
 public:
  AdvertiseMgr() = default;
  // Ends the manager's thread once the opening under way is done; requests still queued are
  // dropped unreported.
  ~AdvertiseMgr();
  AdvertiseMgr(const AdvertiseMgr&) = delete;
  AdvertiseMgr& operator=(const AdvertiseMgr&) = delete;

  void Reserved() override {}
  // On the manager's thread: whether the request was taken. After SetFlag(1): whether it opened.
  bool OpenAd(const wchar_t* address, const wchar_t* title, const wchar_t* detail) override;
  void SetCallback(IBLLAdvertiseMgrInterface* callback) override;
  // Nothing is sent anywhere, so the identifier has no use here.
  void SetUserId(const wchar_t*) override {}
  void SetFlag(int flag) override;

 private:
  bool Open(const std::wstring& address);
  void Report(const wchar_t* status);
  void Work();

  std::mutex callbackLock_;
  IBLLAdvertiseMgrInterface* callback_ = nullptr;

  // The request queue of the manager's thread, which starts with the first request.
  std::mutex queueLock_;
  std::condition_variable wake_;
  std::deque<std::wstring> queue_;
  bool inline_ = false;
  bool stopping_ = false;
  std::thread worker_;

  BrowserOpener opener_;  // used by one opening at a time: the worker's, or the caller's inline
  std::mutex openerLock_;
};
