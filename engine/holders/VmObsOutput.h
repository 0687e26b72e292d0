#pragma once
// Holds one libobs output, created under a unique name (the id followed by a running number of
// its own), writes and reads its settings one key per call, forwards start, stop and pause, and
// keeps its signal connections (one per signal name) so that all are undone when it goes.
// A holder is destroyed through its own type.
//
// Threading: user-interface thread; the connected callbacks run on libobs threads until the
// connection is undone (by DisconnectSignal, DisconnectAll or the destructor).
#include <obs.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/holders/ObsSettingsAccess.h"
#include "platform/capture/obs_refs.h"

class VmObsOutput final : public ObsSettingsAccess<VmObsOutput> {
 public:
  explicit VmObsOutput(const std::string& id);
  ~VmObsOutput();
  VmObsOutput(const VmObsOutput&) = delete;
  VmObsOutput& operator=(const VmObsOutput&) = delete;

  virtual void Create(const std::string& id);
  virtual void Remove();

  // Replaces an earlier connection of the same signal name.
  void ConnectSignal(const std::string& signal, signal_callback_t callback, void* param);
  void DisconnectSignal(const std::string& signal);
  void DisconnectAll();

  std::string GetName() const;
  // The output with one reference added for the caller, who releases it.
  obs_output_t* GetOutput() const;
  std::pair<int, int> GetSize() const;
  std::string GetLastError() const;
  void SetMixers();
  bool IsActive() const;
  bool IsPaused() const;
  bool Start();
  bool Stop(bool force);
  bool Pause(bool pause);
  std::uint64_t GetTotalBytes() const;


 private:
  struct Connection {
    signal_handler_t* handler;
    std::string signal;  // owned: callers may pass temporaries
    signal_callback_t callback;
    void* param;
  };

  friend class ObsSettingsAccess<VmObsOutput>;
  void ApplySettings(obs_data_t* data) const;
  ObsDataRef Settings() const;
  ObsPropertiesRef Properties() const;

  std::map<std::string, Connection> connections_;
  std::string name_;
  ObsOutputRef output_;
};
