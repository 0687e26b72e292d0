#pragma once
// The libobs table of an input source kind built from its class T, so that each kind writes only
// its behaviour. T provides:
//   static constexpr char kName[]                 the display name
//   T(obs_source_t*, obs_data_t* settings)        made by libobs's create
//   void Update(obs_data_t*)                      every settings update
//   static void Defaults(obs_data_t*)             the registered defaults
//   static obs_properties_t* Properties()         its properties
// and, where it has them: Show()/Hide(), Activate()/Deactivate(), Tick(), Render(), and
// Width()/Height(). Each found member fills its callback.
//
// Threading: the table is built once, at registration. Update runs under SourceSettingsLock(),
// as it reads settings another thread may be changing.
#include <obs-module.h>

#include <cstdint>
#include <mutex>

#include "platform/capture/source_settings_lock.h"

template <class T>
obs_source_info MakeSourceInfo(const char* id, std::uint32_t outputFlags) {
  obs_source_info info{};
  info.id = id;
  info.type = OBS_SOURCE_TYPE_INPUT;
  info.output_flags = outputFlags;
  info.get_name = [](void*) -> const char* { return T::kName; };
  info.create = [](obs_data_t* settings, obs_source_t* source) -> void* { return new T(source, settings); };
  info.destroy = [](void* data) { delete static_cast<T*>(data); };
  info.update = [](void* data, obs_data_t* settings) {
    std::lock_guard<std::recursive_mutex> lock(SourceSettingsLock());
    static_cast<T*>(data)->Update(settings);
  };
  info.get_defaults = [](obs_data_t* settings) { T::Defaults(settings); };
  info.get_properties = [](void*) { return T::Properties(); };
  if constexpr (requires(T& t) { t.Show(); }) {
    info.show = [](void* data) { static_cast<T*>(data)->Show(); };
    info.hide = [](void* data) { static_cast<T*>(data)->Hide(); };
  }
  if constexpr (requires(T& t) { t.Activate(); }) {
    info.activate = [](void* data) { static_cast<T*>(data)->Activate(); };
    info.deactivate = [](void* data) { static_cast<T*>(data)->Deactivate(); };
  }
  if constexpr (requires(T& t) { t.Tick(); })
    info.video_tick = [](void* data, float) { static_cast<T*>(data)->Tick(); };
  if constexpr (requires(T& t) { t.Render(); })
    info.video_render = [](void* data, gs_effect_t*) { static_cast<T*>(data)->Render(); };
  if constexpr (requires(T& t) { t.Width(); }) {
    info.get_width = [](void* data) { return static_cast<T*>(data)->Width(); };
    info.get_height = [](void* data) { return static_cast<T*>(data)->Height(); };
  }
  return info;
}
