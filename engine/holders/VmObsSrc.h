#pragma once
// Holds exactly one libobs source, created under a unique name (the id followed by a running
// number shared by all source holders), and reads and writes its settings one key per call.
// It owns two references to the source, the creation reference and a counted one; both are given
// back, and the source removed, when the holder goes. libobs must have been started first.
// A holder is destroyed through its own type.
//
// Threading: user-interface thread only (the running number has no lock).
#include <obs.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/holders/ObsSettingsAccess.h"
#include "platform/capture/obs_refs.h"

class VmObsSrc final : public ObsSettingsAccess<VmObsSrc> {
 public:
  explicit VmObsSrc(const std::string& id);
  ~VmObsSrc();
  VmObsSrc(const VmObsSrc&) = delete;
  VmObsSrc& operator=(const VmObsSrc&) = delete;

  // Creates the libobs source; a refusal leaves the source null.
  virtual void Create(const std::string& id);
  // Removes the source from libobs and gives back the creation reference.
  virtual void Remove();

  std::string GetId() const;
  std::string GetName() const;
  // The source with one reference added for the caller, who releases it.
  obs_source_t* GetSource() const;
  std::pair<int, int> GetSize() const;

  // Zero-widened to 64 bits / the low 32 bits, as unsigned.
  void SetUInt(const std::string& key, unsigned int value);
  unsigned int GetUInt(const std::string& key) const;

 private:
  friend class ObsSettingsAccess<VmObsSrc>;
  void ApplySettings(obs_data_t* data) const;
  ObsDataRef Settings() const;
  ObsPropertiesRef Properties() const;

  std::string name_;
  std::string id_;
  ObsSourceRef source_;    // the counted reference
  ObsSourceRef created_;   // the creation reference
};
