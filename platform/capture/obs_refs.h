#pragma once
// RAII holders for libobs references: each owns exactly one reference (or one properties object)
// and gives it back when it goes, so a reference is never released far from where it was taken.
//
// Threading: a holder is used by one thread at a time; libobs references themselves may be
// released on any thread.
#include <obs.h>

#include <utility>

template <class T, void (*ReleaseFn)(T*)>
class ObsRef {
 public:
  ObsRef() = default;
  explicit ObsRef(T* owned) : p_(owned) {}  // takes over a reference the caller owns
  ObsRef(const ObsRef&) = delete;
  ObsRef& operator=(const ObsRef&) = delete;
  ObsRef(ObsRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ObsRef& operator=(ObsRef&& o) noexcept {
    if (this != &o) reset(std::exchange(o.p_, nullptr));
    return *this;
  }
  ~ObsRef() { reset(); }

  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* release() { return std::exchange(p_, nullptr); }
  void reset(T* owned = nullptr) {
    T* old = std::exchange(p_, owned);
    if (old) ReleaseFn(old);
  }

 private:
  T* p_ = nullptr;
};

using ObsSourceRef = ObsRef<obs_source_t, obs_source_release>;
using ObsOutputRef = ObsRef<obs_output_t, obs_output_release>;
using ObsDataRef = ObsRef<obs_data_t, obs_data_release>;
using ObsSceneRef = ObsRef<obs_scene_t, obs_scene_release>;
using ObsPropertiesRef = ObsRef<obs_properties_t, obs_properties_destroy>;

// A new reference to a source someone else holds (null stays null).
inline ObsSourceRef AddRef(obs_source_t* source) {
  return ObsSourceRef(source ? obs_source_get_ref(source) : nullptr);
}
inline ObsOutputRef AddRef(obs_output_t* output) {
  return ObsOutputRef(output ? obs_output_get_ref(output) : nullptr);
}
