#pragma once
// An output that records nothing: it keeps the configurations handed to it and counts starts,
// with state bits the test sets (bit 2, active, included).
#include <vector>

#include "engine/output/IRecOutput.h"

class CapturingOutput : public IRecOutput {
 public:
  bool HasError() override { return false; }
  std::string GetLastError() override { return {}; }
  bool SetConfig(RecOutputConfig config) override {
    configs.push_back(config);
    stored = config;
    return true;
  }
  RecOutputConfig GetConfig() override { return stored; }
  std::uint64_t GetTotalBytes() override { return 0; }
  bool StartWithPath(std::string) override { return false; }
  bool Start() override { return ++starts, true; }
  bool Stop(bool) override { return ++stops, true; }
  bool Pause() override { return true; }
  bool Resume() override { return true; }
  int Type() override { return 0; }
  std::string GetName() override { return "capturing"; }

  RecOutputConfig stored;
  std::vector<RecOutputConfig> configs;
  int starts = 0;
  int stops = 0;
};
