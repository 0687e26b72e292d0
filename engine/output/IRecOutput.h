#pragma once
// A recording output: configured with a RecOutputConfig, then started, paused, resumed and
// stopped; it reports its libobs output's signals to its recall. Made and destroyed by the
// output factory, deleted through this interface.
//
// State bits: 1 starting, 2 active (asked of libobs, never stored), 4 paused, 8 stopping.
//
// Threading: the operations are called on the user-interface thread. The state word is also
// changed by libobs's signal threads, so it is one atomic word, each change a single setting or
// clearing of bits.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/output/IRecOutputRecall.h"
#include "engine/output/RecOutputConfig.h"
#include "foundation/state/CStateUtil.h"

class IRecOutput : public CStateUtil {
 public:
  static constexpr int kStateStarting = 1;
  static constexpr int kStateActive = 2;
  static constexpr int kStatePaused = 4;
  static constexpr int kStateStopping = 8;

  void SetState(int bits) override { bits_.store(bits); }
  void AddState(int bits) override { bits_.fetch_or(bits); }
  void RemoveState(int bits) override { bits_.fetch_and(~bits); }
  bool HasState(int bits) const override { return (bits_.load() & bits) == bits; }

  virtual ~IRecOutput() = default;
  // Whether the last stop reported an error.
  virtual bool HasError() = 0;
  virtual std::string GetLastError() = 0;
  // Stores the record (also when refusing it) and configures the libobs output from it.
  virtual bool SetConfig(RecOutputConfig config) = 0;
  virtual RecOutputConfig GetConfig() = 0;
  virtual std::uint64_t GetTotalBytes() = 0;
  // Points the output at `path` for this start only, then starts.
  virtual bool StartWithPath(std::string path) = 0;
  virtual bool Start() = 0;
  virtual bool Stop(bool force) = 0;
  // The paused state after the call.
  virtual bool Pause() = 0;
  virtual bool Resume() = 0;
  virtual int Type() = 0;
  virtual std::string GetName() = 0;

  // Not owned; set directly by the creator of the output before it starts.
  IRecOutputRecall* recall = nullptr;

 private:
  std::atomic<int> bits_{0};
};
