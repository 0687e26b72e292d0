#include "foundation/http/CCurlHttpBoundedQuery.h"

namespace {
// Any value other than the size handed over ends the transfer from a write callback.
constexpr std::size_t kAbortTransfer = 0;
}  // namespace

CCurlHttpBoundedQuery::CCurlHttpBoundedQuery(const std::string& url, int connectTimeoutMs, int timeoutMs,
                                             std::size_t maxBodyBytes, const std::atomic<bool>& stop)
    : CCurlHttpQuery(url, connectTimeoutMs, timeoutMs), m_stop(stop) {
  setReplyLimit(maxBodyBytes);
}

bool CCurlHttpBoundedQuery::SetExtraOptions() {
  CURL* handle = Handle();
  CURLcode code = curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CCurlHttpBoundedQuery::ProgressCallback);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  if (code != CURLE_OK) return OptionRefused(code);
  return true;
}

std::size_t CCurlHttpBoundedQuery::onWrite(char* data, std::size_t size, std::size_t count) {
  if (m_stop.load()) return kAbortTransfer;
  return CCurlHttpQuery::onWrite(data, size, count);
}

int CCurlHttpBoundedQuery::ProgressCallback(void* object, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // libcurl calls this at least about once a second, even while no data arrives.
  return static_cast<CCurlHttpBoundedQuery*>(object)->m_stop.load() ? 1 : 0;
}
