#pragma once
// Receives a download's progress, on the thread that runs the download.
#include <cstdint>

class CCurlHttpFile;

class CCurlHttpFileInterface {
 public:
  virtual ~CCurlHttpFileInterface() = default;
  // A result other than 0 aborts the transfer.
  virtual int OnProgress(CCurlHttpFile* file, std::int64_t present, std::int64_t remoteSize) = 0;
};
