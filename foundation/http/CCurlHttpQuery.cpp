#include "foundation/http/CCurlHttpQuery.h"

CCurlHttpQuery::CCurlHttpQuery(const std::string& url, int connectTimeoutMs, int timeoutMs)
    : CCurlHttpBase(url, std::string(), connectTimeoutMs, timeoutMs, false) {}
