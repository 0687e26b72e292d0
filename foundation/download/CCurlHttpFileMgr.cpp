#include "foundation/download/CCurlHttpFileMgr.h"

#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <stdexcept>
#include <thread>

#include "foundation/threads/CCritSecGuard.h"

namespace {

constexpr const char* kCannotMakeFile = "can't new CCurlHttpFile";
constexpr auto kIdlePoll = std::chrono::milliseconds(200);

}  // namespace

CCurlHttpFileMgr::~CCurlHttpFileMgr() { StopAll(); }

bool CCurlHttpFileMgr::IsStopping() { return std::atomic_ref<bool>(m_stop).load(); }

void CCurlHttpFileMgr::SetStopping(bool stop) { std::atomic_ref<bool>(m_stop).store(stop); }

int CCurlHttpFileMgr::OnProgress(CCurlHttpFile* file, std::int64_t present, std::int64_t remoteSize) {
  if (m_observer == nullptr) return 0;
  CCritSecGuard guard(m_observerLock);
  return m_observer->OnProgress(this, file, present, remoteSize);
}

CCurlHttpFileMgr::FilePtr CCurlHttpFileMgr::Acquire(const std::string& url) {
  FilePtr file;
  {
    CCritSecGuard guard(m_poolLock);
    for (auto it = m_pool.begin(); it != m_pool.end(); ++it) {
      if (!(*it)->isBusy()) {
        file = *it;
        m_pool.erase(it);
        break;
      }
    }
  }
  if (file) {
    // A reused object must not carry its earlier download's file into the new one.
    file->setLocalPath(std::wstring());
    file->setResume(false);
  } else {
    try {
      file = std::make_shared<CCurlHttpFile>();
    } catch (const std::bad_alloc&) {
      throw std::runtime_error(kCannotMakeFile);
    }
  }
  file->setUrl(url);
  file->setObserver(this);
  return file;
}

void CCurlHttpFileMgr::Enqueue(const FilePtr& file) {
  CCritSecGuard guard(m_queueLock);
  m_queue.push_back(file);
}

CCurlHttpFile* CCurlHttpFileMgr::AddDownload(const std::string& url, const std::wstring& folder, int userValue) {
  const FilePtr file = Acquire(url);
  if (!folder.empty() && !file->SetLocalPathFromUrl(url, folder)) return nullptr;
  file->setUserValue(userValue);
  Enqueue(file);
  return file.get();
}

CCurlHttpFile* CCurlHttpFileMgr::AddDownloadToPath(const std::string& url, const std::wstring& localPath,
                                                   int userValue) {
  const FilePtr file = Acquire(url);
  file->setUserValue(userValue);
  file->setLocalPath(localPath);
  Enqueue(file);
  return file.get();
}

bool CCurlHttpFileMgr::Start() {
  if (m_dispatcher.IsRunning()) return true;
  m_dispatcher.SetTask(std::packaged_task<bool()>([this] { return DispatchLoop(); }));
  m_dispatcher.SetStopFlag(&m_stop);
  m_dispatcher.start();
  return true;
}

bool CCurlHttpFileMgr::DispatchLoop() {
  while (!IsStopping()) {
    FilePtr file;
    {
      CCritSecGuard guard(m_queueLock);
      if (!m_queue.empty()) {
        file = m_queue.front();
        m_queue.pop_front();
        file->setBusy(true);  // so it cannot be acquired again
      }
    }
    if (file) {
      StartWorker(file);
      if (!IsStopping()) continue;
    }
    std::this_thread::sleep_for(kIdlePoll);
  }
  return true;
}

void CCurlHttpFileMgr::StartWorker(const FilePtr& file) {
  if (m_connectTimeoutMs != 0) file->setConnectTimeout(m_connectTimeoutMs);
  if (m_timeoutMs != 0) file->setTimeout(m_timeoutMs);
  {
    CCritSecGuard guard(m_poolLock);
    m_pool.push_back(file);
  }
  CCritSecGuard guard(m_workersLock);
  PurgeWorkersLocked();
  threadtask<bool>& worker = m_workers.emplace_back();
  worker.SetTask(std::packaged_task<bool()>([this, file] { return RunDownload(file); }));
  worker.start();
}

// The dispatcher marked the download busy; it stays so until the observer has heard the end, so
// the object cannot be reused between attempts (Perform is the request without its own busy mark).
bool CCurlHttpFileMgr::RunDownload(const FilePtr& file) {
  bool result = file->Perform();
  if (!result && m_retryCount > 0) {
    auto* retryObserver = dynamic_cast<CCurlHttpFileMgrInterface2*>(m_observer);
    for (int attempt = 0; !IsStopping();) {
      if (retryObserver != nullptr) {
        CCritSecGuard guard(m_observerLock);
        if (retryObserver->OnRetry(this, file.get(), attempt)) break;
      }
      result = file->Perform();
      if (result || ++attempt >= m_retryCount) break;
    }
  }
  if (m_observer != nullptr) {
    CCritSecGuard guard(m_observerLock);
    m_observer->OnFinish(this, file.get(), result);
  }
  file->setBusy(false);
  return result;
}

bool CCurlHttpFileMgr::StopAll() {
  SetStopping(true);
  StopDispatcher();
  StopAllFiles();
  JoinWorkers();
  ClearPool();
  ClearQueue();
  ClearWorkers();
  return true;
}

void CCurlHttpFileMgr::StopDispatcher() { m_dispatcher.Stop(); }

void CCurlHttpFileMgr::StopAllFiles() {
  CCritSecGuard guard(m_poolLock);
  for (const FilePtr& file : m_pool) file->Stop();
}

std::size_t CCurlHttpFileMgr::QueueSize() {
  CCritSecGuard guard(m_queueLock);
  return m_queue.size();
}

std::size_t CCurlHttpFileMgr::PoolSize() {
  CCritSecGuard guard(m_poolLock);
  return m_pool.size();
}

void CCurlHttpFileMgr::ClearQueue() {
  CCritSecGuard guard(m_queueLock);
  m_queue.clear();
}

void CCurlHttpFileMgr::ClearPool() {
  CCritSecGuard guard(m_poolLock);
  m_pool.clear();
}

void CCurlHttpFileMgr::ClearWorkers() {
  CCritSecGuard guard(m_workersLock);
  m_workers.clear();
}

void CCurlHttpFileMgr::ClearBusyFlags() {
  CCritSecGuard guard(m_poolLock);
  for (const FilePtr& file : m_pool) file->setBusy(false);
}

void CCurlHttpFileMgr::JoinWorkers() {
  CCritSecGuard guard(m_workersLock);
  for (threadtask<bool>& worker : m_workers) worker.Join();
}

void CCurlHttpFileMgr::PurgeWorkers() {
  CCritSecGuard guard(m_workersLock);
  PurgeWorkersLocked();
}

void CCurlHttpFileMgr::PurgeWorkersLocked() {
  m_workers.remove_if([](const threadtask<bool>& worker) { return !worker.IsRunning(); });
}
