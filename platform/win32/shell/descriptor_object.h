#pragma once
// A kernel object over one Linux descriptor (a file or one end of a pipe connection); the
// descriptor is closed with the object. Reads and writes may run on any thread.
#include "platform/win32/shell/handles.h"

class DescriptorObject : public KernelObject {
 public:
  // A stream (pipe connection) reports its peer's end as ERROR_BROKEN_PIPE; a file reads 0 at its end.
  DescriptorObject(int fd, bool stream) : fd_(fd), stream_(stream) {}
  ~DescriptorObject() override;
  DescriptorObject(const DescriptorObject&) = delete;
  DescriptorObject& operator=(const DescriptorObject&) = delete;

  int Descriptor() const override { return fd_; }
  BOOL Read(void* buffer, DWORD size, DWORD* done) override;
  BOOL Write(const void* buffer, DWORD size, DWORD* done) override;

 private:
  int fd_;
  bool stream_;
};
