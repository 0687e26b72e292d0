#pragma once
// The version record of the newest release: a flat JSON object fetched from its address on a
// worker, at most 64 KiB, with time-outs; a failed fetch leaves no record. Callbacks of a refresh
// run on the user-interface thread once it ends; refreshes asked for meanwhile share it. Close
// ends a fetch in flight and waits for its worker.
//
// Threading: Refresh and Close on the user-interface thread; Value from any thread.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/mainthread/CMgrMainThreadTask.h"

class VersionRecordFetch {
 public:
  static constexpr size_t kMaxRecordBytes = 64 * 1024;

  VersionRecordFetch(std::string url, std::string caFile);
  ~VersionRecordFetch();
  VersionRecordFetch(const VersionRecordFetch&) = delete;
  VersionRecordFetch& operator=(const VersionRecordFetch&) = delete;

  void Refresh(std::function<void()> done);
  // Empty when the record lacks the key or there is no record.
  std::string Value(const std::string& key) const;
  void Close();

 private:
  void Fetch();

  const std::string url_;
  const std::string caFile_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, std::string> record_;
  std::vector<std::function<void()>> waiting_;
  bool fetching_ = false;
  std::thread worker_;
  CMgrMainThreadTask handOff_;
};
