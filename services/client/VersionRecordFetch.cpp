#include "services/client/VersionRecordFetch.h"

#include "foundation/http/CCurlHttpBoundedQuery.h"
#include "foundation/json/CJsonCppReader.h"

namespace {
constexpr int kRecordConnectTimeoutMs = 5000;
constexpr int kRecordTotalTimeoutMs = 15000;
}  // namespace

VersionRecordFetch::VersionRecordFetch(std::string url, std::string caFile)
    : url_(std::move(url)), caFile_(std::move(caFile)) {}

VersionRecordFetch::~VersionRecordFetch() { Close(); }

void VersionRecordFetch::Refresh(std::function<void()> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stop_) return;
  if (done) waiting_.push_back(std::move(done));
  if (fetching_) return;
  // The previous fetch has ended: joining costs nothing.
  if (worker_.joinable()) worker_.join();
  fetching_ = true;
  worker_ = std::thread(&VersionRecordFetch::Fetch, this);
}

std::string VersionRecordFetch::Value(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = record_.find(key);
  return found == record_.end() ? std::string() : found->second;
}

void VersionRecordFetch::Close() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void VersionRecordFetch::Fetch() {
  CCurlHttpBoundedQuery query(url_, kRecordConnectTimeoutMs, kRecordTotalTimeoutMs, kMaxRecordBytes, stop_);
  query.setCaPath(caFile_);
  std::map<std::string, std::string> record;
  if (!url_.empty() && query.Request()) {
    std::string body;
    query.takeBody(body);
    if (!CJsonCppReader::ParseFlat(body, record)) record.clear();
  }
  std::vector<std::function<void()>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    record_ = std::move(record);
    done.swap(waiting_);
    fetching_ = false;
  }
  if (stop_) return;
  for (auto& callback : done)
    handOff_.PostTask(0, 0, 0, false, [this, callback](unsigned int, unsigned int, long) {
      // Callables left at close run as the hand-off goes: nothing may be shown then.
      if (!stop_) callback();
      return 0;
    });
}
