#pragma once
// The settings and property-list operations both holders share. A holder provides:
//   void ApplySettings(obs_data_t*) const   one update of its libobs object with these keys
//   ObsDataRef Settings() const             the object's settings (null without object)
//   ObsPropertiesRef Properties() const     the object's properties (null without object)
// Each setter is one complete update; each getter reads the object's current settings, where a
// key never written reads as the kind's registered default.
//
// Threading: as the holder's.
#include <obs.h>

#include <map>
#include <string>
#include <vector>

#include "engine/holders/property_lists.h"
#include "platform/capture/obs_refs.h"

template <class Holder>
class ObsSettingsAccess {
 public:
  void SetInt(const std::string& key, int value) {
    ObsDataRef d(obs_data_create());
    obs_data_set_int(d.get(), key.c_str(), static_cast<long long>(value));  // sign-widened
    self().ApplySettings(d.get());
  }
  void SetInt64(const std::string& key, long long value) {
    ObsDataRef d(obs_data_create());
    obs_data_set_int(d.get(), key.c_str(), value);
    self().ApplySettings(d.get());
  }
  void SetDouble(const std::string& key, double value) {
    ObsDataRef d(obs_data_create());
    obs_data_set_double(d.get(), key.c_str(), value);
    self().ApplySettings(d.get());
  }
  void SetBool(const std::string& key, bool value) {
    ObsDataRef d(obs_data_create());
    obs_data_set_bool(d.get(), key.c_str(), value);
    self().ApplySettings(d.get());
  }
  // UTF-8.
  void SetString(const std::string& key, const std::string& value) {
    ObsDataRef d(obs_data_create());
    obs_data_set_string(d.get(), key.c_str(), value.c_str());
    self().ApplySettings(d.get());
  }

  // The low 32 bits of the stored value.
  int GetInt(const std::string& key) const {
    return static_cast<int>(static_cast<unsigned int>(obs_data_get_int(self().Settings().get(), key.c_str())));
  }
  double GetDouble(const std::string& key) const { return obs_data_get_double(self().Settings().get(), key.c_str()); }
  bool GetBool(const std::string& key) const { return obs_data_get_bool(self().Settings().get(), key.c_str()); }
  std::string GetString(const std::string& key) const {
    const char* s = obs_data_get_string(self().Settings().get(), key.c_str());
    return s ? s : "";
  }

  std::vector<std::string> GetPropertyNames() const { return PropertyNames(self().Properties().get()); }
  std::map<std::string, int> GetListInt(const std::string& key) const {
    return ListItemsInt(self().Properties().get(), key);
  }
  std::map<std::string, double> GetListFloat(const std::string& key) const {
    return ListItemsFloat(self().Properties().get(), key);
  }
  std::map<std::string, std::string> GetListString(const std::string& key) const {
    return ListItemsString(self().Properties().get(), key);
  }
  std::vector<std::pair<std::string, std::string>> GetListStringInOrder(const std::string& key) const {
    return ListItemsStringInOrder(self().Properties().get(), key);
  }

 private:
  const Holder& self() const { return static_cast<const Holder&>(*this); }
};
