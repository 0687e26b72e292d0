#pragma once
// A form POST that a flag set from another thread ends within about a second, also while the
// server sends nothing.
//
// Threading: as CCurlHttpPost; the flag may be set from any thread.
#include <atomic>
#include <string>

#include "foundation/http/CCurlHttpPost.h"

class StoppablePost : public CCurlHttpPost {
 public:
  // `stop` must outlive the request.
  StoppablePost(const std::string& url, const std::string& caFile, int connectTimeoutMs, int timeoutMs,
                const std::atomic<bool>& stop);

  bool SetExtraOptions() override;

 private:
  static int Progress(void* object, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

  const std::atomic<bool>& stop_;
};
