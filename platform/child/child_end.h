#pragma once
// A child's end as the kernel tells it: its process descriptor turns readable when it ends, and
// waitpid reads its status, once. A child whose status another part of the process took (or the
// kernel, were SIGCHLD ignored after all) reads as ended with its status lost, never as running
// for ever.
//
// Threading: one thread at a time.
#include <sys/types.h>

#include <chrono>
#include <optional>

struct ChildExit {
  enum class How { Exited, Signalled, Lost };
  How how = How::Lost;
  int value = 0;  // the exit status when Exited, the signal when Signalled

  bool Succeeded() const { return how == How::Exited && value == 0; }
};

class ChildEnd {
 public:
  explicit ChildEnd(pid_t pid);
  // Reaps nothing: a child not yet reaped stays the owner's to reap (see Reap).
  ~ChildEnd();
  ChildEnd(ChildEnd&& other) noexcept;
  ChildEnd& operator=(ChildEnd&& other) noexcept;
  ChildEnd(const ChildEnd&) = delete;
  ChildEnd& operator=(const ChildEnd&) = delete;

  pid_t Pid() const { return pid_; }
  // Readable once the child ended; -1 on a kernel without process descriptors.
  int Descriptor() const { return descriptor_; }
  // True when the child ended within `limit` (at once when it had already).
  bool EndsWithin(std::chrono::milliseconds limit) const;
  // The child's end, its status read the first time: nullopt while it runs; with `block`, waits.
  std::optional<ChildExit> Reap(bool block);

 private:
  bool EndedNow() const;

  pid_t pid_;
  int descriptor_;
  std::optional<ChildExit> exit_;
};
