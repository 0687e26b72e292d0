#pragma once
// A GET request for a URL, verified against the system's CA store.
//
// Threading: as CCurlHttpBase.
#include <string>

#include "foundation/http/CCurlHttpBase.h"

class CCurlHttpQuery : public CCurlHttpBase {
 public:
  CCurlHttpQuery(const std::string& url, int connectTimeoutMs, int timeoutMs);
  ~CCurlHttpQuery() override = default;
};
