#include "services/client/StoppablePost.h"

StoppablePost::StoppablePost(const std::string& url, const std::string& caFile, int connectTimeoutMs, int timeoutMs,
                             const std::atomic<bool>& stop)
    : CCurlHttpPost(url, caFile, connectTimeoutMs, timeoutMs, false), stop_(stop) {}

bool StoppablePost::SetExtraOptions() {
  CURL* handle = Handle();
  CURLcode code = curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &StoppablePost::Progress);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  if (code != CURLE_OK) return OptionRefused(code);
  return true;
}

int StoppablePost::Progress(void* object, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<StoppablePost*>(object)->stop_.load() ? 1 : 0;
}
