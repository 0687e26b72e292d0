#pragma once
// One callable handed to the user-interface thread, with its three message-like words.
// Threading: built by the posting thread, then owned by exactly one thread at a time (the owner's
// posted map, the handler that took it out, or the owner's destructor).
#include <functional>
#include <memory>

class CMgrMainThreadTask;

// The object form of a callable: its one operation takes the three words.
class IMainThreadCallable {
 public:
  virtual ~IMainThreadCallable() = default;
  virtual int Run(unsigned int word1, unsigned int word2, long word3) = 0;
};

using MainThreadFunction = std::function<int(unsigned int, unsigned int, long)>;

struct MainThreadTaskItem {
  enum Kind { kObject = 0, kFunction = 1 };

  CMgrMainThreadTask* owner = nullptr;
  int kind = kFunction;
  int id = 0;
  unsigned int word1 = 0;
  unsigned int word2 = 0;
  long word3 = 0;
  std::shared_ptr<IMainThreadCallable> object;
  MainThreadFunction function;
  bool sync = false;

  // The callable's result; 0 when there is nothing to call.
  int Run() const;
};
