#pragma once
// What every child the program starts gets, whoever starts it: the signal dispositions a program
// expects at its start, and a parent that can still read its status.
//
// Threading: any thread; an attribute set belongs to the thread that made it.
#include <spawn.h>

// posix_spawn attributes that start the child with SIGPIPE at its default. The program ignores
// SIGPIPE (a write to a connection whose other end went must fail, not end it), and an exec keeps
// an ignored signal: a child would inherit that.
class ChildSpawnAttributes {
 public:
  // `flags`: further POSIX_SPAWN_* flags the starter needs (a process group of its own, …).
  explicit ChildSpawnAttributes(short flags = 0);
  ~ChildSpawnAttributes();
  ChildSpawnAttributes(const ChildSpawnAttributes&) = delete;
  ChildSpawnAttributes& operator=(const ChildSpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// A launcher may pass SIGCHLD on ignored, and an exec keeps it so: the kernel then reaps every
// child at its end, and no exit status (a failed opener's among them) could ever be read. Gives
// SIGCHLD its default back in that case; called before each start.
void KeepChildStatuses();
