#pragma once
// A GET request whose response body may not exceed a size (the reply limit), and which a flag set
// from another thread ends within about a second, also while the server sends nothing. Either
// way the request fails (false plus libcurl's error text) and keeps no more than the limit.
//
// Threading: as CCurlHttpBase; the stop flag may be set from any thread.
#include <atomic>
#include <cstddef>
#include <string>

#include "foundation/http/CCurlHttpQuery.h"

class CCurlHttpBoundedQuery : public CCurlHttpQuery {
 public:
  // `stop` must outlive the request.
  CCurlHttpBoundedQuery(const std::string& url, int connectTimeoutMs, int timeoutMs, std::size_t maxBodyBytes,
                        const std::atomic<bool>& stop);

  bool SetExtraOptions() override;
  std::size_t onWrite(char* data, std::size_t size, std::size_t count) override;
  // Whether the last request failed because its body was larger than allowed.
  bool IsBodyTooLarge() const { return isReplyTooLarge(); }

 private:
  static int ProgressCallback(void* object, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

  const std::atomic<bool>& m_stop;
};
