#pragma once
// A scene on output channel 0 holding one source, so that libobs shows the source while the scene
// lives, looked at as a preview on the screen would, so that a screen capture in it takes pictures
// until the look ends.
#include <obs.h>

#include <optional>

#include "engine/sources/IRecSrc.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_fixture/PreviewLooking.h"

class ShownScene {
 public:
  explicit ShownScene(IRecSrc* src) : scene_(obs_scene_create("capture test scene")) {
    ObsSourceRef source(src->GetObsSrc()->GetSource());
    obs_scene_add(scene_.get(), source.get());
    obs_set_output_source(0, obs_scene_get_source(scene_.get()));
  }
  ~ShownScene() { obs_set_output_source(0, nullptr); }
  ShownScene(const ShownScene&) = delete;
  ShownScene& operator=(const ShownScene&) = delete;

  obs_source_t* source() const { return obs_scene_get_source(scene_.get()); }
  // As the last preview leaves the screen: the scene stays shown, and nobody looks at it.
  void StopLooking() { looking_.reset(); }

 private:
  ObsSceneRef scene_;
  std::optional<PreviewLooking> looking_{std::in_place};
};
