#pragma once
// The crash observer: sends the report of an earlier crash to the log server once per run, when
// crash reports are switched on and a log server is configured, and shows the server's answer.
// A server out of reach leaves the report pending for the next start without a word.
//
// Threading: OnDumpCaught runs on the catcher's thread and blocks it while the request runs and
// the box is up.
#include <atomic>
#include <string>

#include "platform/vendor/catchhelper/dump_catch.h"

class CBLLDumpCatchUpload : public CDumpCatchObserverBase {
 public:
  static constexpr int kConnectTimeoutMs = 10 * 1000;
  static constexpr int kTimeoutMs = 60 * 1000;
  static constexpr std::size_t kShownReplyLimit = 4096;
  // The server answers a small JSON object; a longer reply fails the upload.
  static constexpr std::size_t kReplyLimit = 64 * 1024;

  // Tests shorten the time-outs.
  explicit CBLLDumpCatchUpload(int connectTimeoutMs = kConnectTimeoutMs, int timeoutMs = kTimeoutMs)
      : m_connectTimeoutMs(connectTimeoutMs), m_timeoutMs(timeoutMs) {}
  virtual ~CBLLDumpCatchUpload() = default;

  int OnDumpCaught(EXCEPTION_POINTERS* info, const char* dumpFileName) override;

 private:
  const int m_connectTimeoutMs;
  const int m_timeoutMs;
  std::atomic<int> m_uploads{0};
};
