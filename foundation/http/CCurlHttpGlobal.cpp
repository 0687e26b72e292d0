#include "foundation/http/CCurlHttpGlobal.h"

#include <curl/curl.h>

#include <mutex>

#include "foundation/globals/process_globals.h"

namespace {

bool g_curlStarted = false;  // guarded by g_curlStartMutex

}  // namespace

bool CCurlHttpGlobal::GlobalInit() {
  const std::lock_guard<std::mutex> lock(g_curlStartMutex);
  if (g_curlStarted) return true;
  g_curlStarted = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return g_curlStarted;
}

bool CCurlHttpGlobal::GlobalCleanup() {
  curl_global_cleanup();
  return true;
}
