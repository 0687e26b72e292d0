#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/download/CCurlHttpFileMgr.h"
#include "foundation/text/text_convert.h"
#include "tests/foundation/download/download_test_support.h"

namespace {

// Records what the manager reports; every call arrives under the manager's observer lock.
class Recorder : public CCurlHttpFileMgrInterface2 {
 public:
  int OnProgress(CCurlHttpFileMgr*, CCurlHttpFile* file, std::int64_t present, std::int64_t) override {
    const std::lock_guard<std::mutex> lock(mutex);
    if (present > 0) progressThreads[file].insert(std::this_thread::get_id());
    return 0;
  }
  void OnFinish(CCurlHttpFileMgr*, CCurlHttpFile* file, bool success) override {
    const std::lock_guard<std::mutex> lock(mutex);
    finished[file].push_back(success);
  }
  bool OnRetry(CCurlHttpFileMgr*, CCurlHttpFile*, int attempt) override {
    const std::lock_guard<std::mutex> lock(mutex);
    retries.push_back(attempt);
    return false;
  }

  size_t FinishedCount() {
    const std::lock_guard<std::mutex> lock(mutex);
    return finished.size();
  }
  size_t ProgressCount() {
    const std::lock_guard<std::mutex> lock(mutex);
    return progressThreads.size();
  }

  std::mutex mutex;
  std::map<CCurlHttpFile*, std::set<std::thread::id>> progressThreads;
  std::map<CCurlHttpFile*, std::vector<bool>> finished;
  std::vector<int> retries;
};

// An observer of the first kind only: never asked about retries.
class FinishOnly : public CCurlHttpFileMgrInterface {
 public:
  int OnProgress(CCurlHttpFileMgr*, CCurlHttpFile*, std::int64_t, std::int64_t) override { return 0; }
  void OnFinish(CCurlHttpFileMgr*, CCurlHttpFile*, bool success) override {
    const std::lock_guard<std::mutex> lock(mutex);
    results.push_back(success);
  }
  std::mutex mutex;
  std::vector<bool> results;
};

size_t CountLines(const std::string& log, const std::string& path) {
  size_t count = 0;
  for (size_t at = log.find(" " + path + "\n"); at != std::string::npos; at = log.find(" " + path + "\n", at + 1)) {
    ++count;
  }
  return count;
}

TEST(DownloadManager, QueuedDownloadsRunEachOnItsOwnThread) {
  Recorder recorder;
  CCurlHttpFileMgr manager;
  manager.setObserver(&recorder);
  const std::wstring folder = Utf8ToWideStr(Server().NewFolder());
  std::vector<CCurlHttpFile*> files;
  for (int i = 0; i < 3; ++i) {
    const std::string url = Server().HttpUrl("/file/200000?delay=20&cd=f" + std::to_string(i));
    files.push_back(manager.AddDownload(url, folder, i));
    ASSERT_NE(files.back(), nullptr);
  }
  EXPECT_EQ(manager.QueueSize(), 3u);
  ASSERT_TRUE(manager.Start());
  ASSERT_TRUE(WaitFor([&] { return recorder.FinishedCount() == 3; }));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(files[i]->getUserValue(), i);
    EXPECT_EQ(recorder.finished[files[i]], std::vector<bool>{true});
    EXPECT_EQ(ReadFile(folder + L"/f" + std::to_wstring(i)), ServerBytes(200000));
  }
  std::set<std::thread::id> threads;
  for (const auto& [file, ids] : recorder.progressThreads) {
    EXPECT_EQ(ids.size(), 1u);
    threads.insert(ids.begin(), ids.end());
  }
  EXPECT_EQ(threads.size(), 3u);
  EXPECT_EQ(manager.QueueSize(), 0u);
  EXPECT_EQ(manager.PoolSize(), 3u);
}

TEST(DownloadManager, FailingDownloadIsRetriedThenReported) {
  Recorder recorder;
  CCurlHttpFileMgr manager;
  manager.setObserver(&recorder);
  manager.setRetryCount(2);
  const std::string path = "/file/1000?nolength=1&case=retry";
  CCurlHttpFile* file = manager.AddDownloadToPath(Server().HttpUrl(path), L"", 0);
  manager.Start();
  ASSERT_TRUE(WaitFor([&] { return recorder.FinishedCount() == 1; }));
  EXPECT_EQ(recorder.retries, (std::vector<int>{0, 1}));
  EXPECT_EQ(recorder.finished[file], std::vector<bool>{false});
  EXPECT_EQ(CountLines(RangeLog(), path), 3u);

  // An observer of the first kind is never asked, and the retries still happen.
  FinishOnly finishOnly;
  CCurlHttpFileMgr second;
  second.setObserver(&finishOnly);
  second.setRetryCount(2);
  const std::string otherPath = "/file/1000?nolength=1&case=first-kind";
  second.AddDownloadToPath(Server().HttpUrl(otherPath), L"", 0);
  second.Start();
  ASSERT_TRUE(WaitFor([&] {
    const std::lock_guard<std::mutex> lock(finishOnly.mutex);
    return finishOnly.results.size() == 1;
  }));
  EXPECT_EQ(finishOnly.results, std::vector<bool>{false});
  EXPECT_EQ(CountLines(RangeLog(), otherPath), 3u);
}

TEST(DownloadManager, StopAllEndsRunningDownloadsAndEmptiesEverything) {
  Recorder recorder;
  CCurlHttpFileMgr manager;
  manager.setObserver(&recorder);
  const std::wstring folder = Utf8ToWideStr(Server().NewFolder());
  CCurlHttpFile* a = manager.AddDownloadToPath(Server().HttpUrl("/file/655360?delay=40"), folder + L"/a", 1);
  CCurlHttpFile* b = manager.AddDownloadToPath(Server().HttpUrl("/file/655360?delay=40"), folder + L"/b", 2);
  manager.Start();
  ASSERT_TRUE(WaitFor([&] { return recorder.ProgressCount() == 2; }));
  EXPECT_TRUE(manager.StopAll());
  EXPECT_EQ(recorder.finished[a], std::vector<bool>{false});
  EXPECT_EQ(recorder.finished[b], std::vector<bool>{false});
  EXPECT_EQ(manager.QueueSize(), 0u);
  EXPECT_EQ(manager.PoolSize(), 0u);
}

TEST(DownloadManager, AddWithoutAFileNameQueuesNothing) {
  CCurlHttpFileMgr manager;
  EXPECT_EQ(manager.AddDownload(Server().HttpUrl("/"), Utf8ToWideStr(Server().NewFolder()), 0), nullptr);
  EXPECT_EQ(manager.QueueSize(), 0u);
}

TEST(DownloadManager, IdleDownloadIsReusedWithoutItsEarlierFile) {
  Recorder recorder;
  CCurlHttpFileMgr manager;
  manager.setObserver(&recorder);
  const std::wstring path = Utf8ToWideStr(Server().NewFolder()) + L"/first.bin";
  CCurlHttpFile* first = manager.AddDownloadToPath(Server().HttpUrl("/file/5000"), path, 0);
  first->setResume(true);
  manager.Start();
  ASSERT_TRUE(WaitFor([&] { return recorder.FinishedCount() == 1 && !first->isBusy(); }));
  CCurlHttpFile* again = manager.AddDownload(Server().HttpUrl("/file/7000"), L"", 5);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->getLocalPath(), L"");
  EXPECT_FALSE(again->getResume());
  ASSERT_TRUE(WaitFor([&] {
    const std::lock_guard<std::mutex> lock(recorder.mutex);
    return recorder.finished[first].size() == 2;
  }));
  EXPECT_EQ(recorder.finished[first], (std::vector<bool>{true, true}));
  EXPECT_EQ(ReadFile(path), ServerBytes(5000));
  EXPECT_EQ(std::string(again->getBody(), again->getBodySize()), ServerBytes(7000));
}

}  // namespace
