#pragma once
// Runs file downloads in the background: downloads are queued by URL, one dispatcher thread
// starts each on a worker thread of its own, a failed download is requested again up to the
// retry count, and idle download objects are reused for new URLs. Progress, retries and the end
// of each download go to the observer.
//
// Threading: a controlling thread adds, starts and stops; the dispatcher and the workers run on
// their own threads. The queue, the pool and the workers each have their own lock; observer calls
// share one lock. The returned download objects stay owned by the manager.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "foundation/download/CCurlHttpFile.h"
#include "foundation/download/CCurlHttpFileInterface.h"
#include "foundation/download/CCurlHttpFileMgrInterface.h"
#include "foundation/threads/CCritSec.h"
#include "foundation/threads/threadtask.h"

class CCurlHttpFileMgr : public CCurlHttpFileInterface {
 public:
  CCurlHttpFileMgr() = default;
  ~CCurlHttpFileMgr() override;
  CCurlHttpFileMgr(const CCurlHttpFileMgr&) = delete;
  CCurlHttpFileMgr& operator=(const CCurlHttpFileMgr&) = delete;

  int OnProgress(CCurlHttpFile* file, std::int64_t present, std::int64_t remoteSize) override;

  void setObserver(CCurlHttpFileMgrInterface* observer) { m_observer = observer; }
  void setRetryCount(int count) { m_retryCount = count; }
  int getRetryCount() const { return m_retryCount; }
  void setFileConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
  int getFileConnectTimeout() const { return m_connectTimeoutMs; }
  void setFileTimeout(int ms) { m_timeoutMs = ms; }
  int getFileTimeout() const { return m_timeoutMs; }

  // Queues a download into the folder under the server's file name (no local path with an empty
  // folder). Null when no name can be found or the folder cannot be made. Throws
  // std::runtime_error "can't new CCurlHttpFile" when no download object can be made.
  CCurlHttpFile* AddDownload(const std::string& url, const std::wstring& folder, int userValue);
  CCurlHttpFile* AddDownloadToPath(const std::string& url, const std::wstring& localPath, int userValue);

  // Starts the dispatcher unless it runs; true.
  bool Start();
  // Stops the dispatcher and every download, waits for every thread and empties all lists; true.
  bool StopAll();
  void StopDispatcher();
  void StopAllFiles();
  std::size_t QueueSize();
  std::size_t PoolSize();
  void ClearQueue();
  void ClearPool();
  void ClearWorkers();
  void ClearBusyFlags();
  void JoinWorkers();
  void PurgeWorkers();

 private:
  using FilePtr = std::shared_ptr<CCurlHttpFile>;

  // An idle download of the pool, taken out of it and cleared of its earlier download, or a new one.
  FilePtr Acquire(const std::string& url);
  void Enqueue(const FilePtr& file);
  bool DispatchLoop();
  void StartWorker(const FilePtr& file);
  bool RunDownload(const FilePtr& file);
  bool IsStopping();
  void SetStopping(bool stop);
  void PurgeWorkersLocked();

  std::list<FilePtr> m_queue;
  CCritSec m_queueLock;
  std::list<FilePtr> m_pool;
  CCritSec m_poolLock;
  CCurlHttpFileMgrInterface* m_observer = nullptr;
  threadtask<bool> m_dispatcher;
  bool m_stop = false;  // read and written through std::atomic_ref, as the dispatcher does
  std::list<threadtask<bool>> m_workers;
  CCritSec m_workersLock;
  CCritSec m_observerLock;
  int m_retryCount = 0;
  int m_connectTimeoutMs = 0;
  int m_timeoutMs = 0;
};
