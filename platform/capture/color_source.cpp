// Source kind "color_source": a plane of one colour (0xAABBGGRR) of a given size.
//
// Threading: libobs calls update from its threads and draws on the graphics thread; the colour
// and size are read and written as whole atomics.
#include <graphics/vec4.h>
#include <obs-module.h>

#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/source_info.h"

namespace {

constexpr std::uint32_t kDefaultColor = 0xFFFFFFFF;
constexpr double kDefaultWidth = 400;
constexpr double kDefaultHeight = 400;
constexpr double kMaxSide = 16384;

class ColorSource {
 public:
  static constexpr char kName[] = "Colour";
  static void Defaults(obs_data_t* settings);
  static obs_properties_t* Properties();

  ColorSource(obs_source_t*, obs_data_t* settings) { Update(settings); }

  void Update(obs_data_t* settings) {
    color_ = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyColor));
    width_ = Side(obs_data_get_double(settings, kKeyWidth));
    height_ = Side(obs_data_get_double(settings, kKeyHeight));
  }

  void Render() {
    gs_effect_t* solid = obs_get_base_effect(OBS_EFFECT_SOLID);
    gs_technique_t* technique = gs_effect_get_technique(solid, "Solid");
    vec4 color;
    vec4_from_rgba(&color, color_.load());
    gs_effect_set_vec4(gs_effect_get_param_by_name(solid, "color"), &color);
    gs_technique_begin(technique);
    gs_technique_begin_pass(technique, 0);
    gs_draw_sprite(nullptr, 0, width_.load(), height_.load());
    gs_technique_end_pass(technique);
    gs_technique_end(technique);
  }

  std::uint32_t Width() const { return width_; }
  std::uint32_t Height() const { return height_; }

 private:
  // Sizes arrive as numbers of either kind, possibly fractional; out of range reads as empty.
  static std::uint32_t Side(double value) {
    return std::isfinite(value) && value > 0 && value <= kMaxSide ? static_cast<std::uint32_t>(std::lround(value)) : 0;
  }

  std::atomic<std::uint32_t> color_{0};
  std::atomic<std::uint32_t> width_{0};
  std::atomic<std::uint32_t> height_{0};
};

void ColorSource::Defaults(obs_data_t* settings) {
  obs_data_set_default_int(settings, kKeyColor, kDefaultColor);
  obs_data_set_default_double(settings, kKeyWidth, kDefaultWidth);
  obs_data_set_default_double(settings, kKeyHeight, kDefaultHeight);
}

obs_properties_t* ColorSource::Properties() {
  obs_properties_t* props = obs_properties_create();
  obs_properties_add_color_alpha(props, kKeyColor, "Colour");
  obs_properties_add_float(props, kKeyWidth, "Width", 0, kMaxSide, 1);
  obs_properties_add_float(props, kKeyHeight, "Height", 0, kMaxSide, 1);
  return props;
}

}  // namespace

const obs_source_info color_source_info = MakeSourceInfo<ColorSource>(kColorSourceId, OBS_SOURCE_VIDEO | OBS_SOURCE_CUSTOM_DRAW);
