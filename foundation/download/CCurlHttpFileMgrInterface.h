#pragma once
// Observers of a download manager. Every call is serialised by the manager, so an observer never
// runs twice at once; calls come from the downloads' worker threads.
#include <cstdint>

class CCurlHttpFile;
class CCurlHttpFileMgr;

class CCurlHttpFileMgrInterface {
 public:
  virtual ~CCurlHttpFileMgrInterface() = default;
  // A result other than 0 aborts that download.
  virtual int OnProgress(CCurlHttpFileMgr* manager, CCurlHttpFile* file, std::int64_t present,
                         std::int64_t remoteSize) = 0;
  // After the last attempt of a download.
  virtual void OnFinish(CCurlHttpFileMgr* manager, CCurlHttpFile* file, bool success) = 0;
};

// An observer that is also asked before every retry.
class CCurlHttpFileMgrInterface2 : public CCurlHttpFileMgrInterface {
 public:
  // attempt counts from 0; true means no further attempts.
  virtual bool OnRetry(CCurlHttpFileMgr* manager, CCurlHttpFile* file, int attempt) = 0;
};
