#include "tests/engine/preview/player/test_colour_source.h"

#include <obs-module.h>

#include "engine/sources/RecSrcType.h"

namespace {

constexpr char kId[] = "preview_test_colour";

struct Colour {
  uint32_t width = 0;
  uint32_t height = 0;
  vec4 colour;
};

const char* GetName(void*) { return "preview test colour"; }

void Update(void* data, obs_data_t* settings) {
  auto* c = static_cast<Colour*>(data);
  c->width = static_cast<uint32_t>(obs_data_get_int(settings, "width"));
  c->height = static_cast<uint32_t>(obs_data_get_int(settings, "height"));
  vec4_from_rgba(&c->colour, static_cast<uint32_t>(obs_data_get_int(settings, "colour")));
}

void* Create(obs_data_t* settings, obs_source_t*) {
  auto* c = new Colour;
  Update(c, settings);
  return c;
}

void Destroy(void* data) { delete static_cast<Colour*>(data); }
uint32_t Width(void* data) { return static_cast<Colour*>(data)->width; }
uint32_t Height(void* data) { return static_cast<Colour*>(data)->height; }

void Render(void* data, gs_effect_t*) {
  auto* c = static_cast<Colour*>(data);
  gs_effect_t* solid = obs_get_base_effect(OBS_EFFECT_SOLID);
  gs_effect_set_vec4(gs_effect_get_param_by_name(solid, "color"), &c->colour);
  gs_technique_t* technique = gs_effect_get_technique(solid, "Solid");
  gs_technique_begin(technique);
  gs_technique_begin_pass(technique, 0);
  gs_draw_sprite(nullptr, 0, c->width, c->height);
  gs_technique_end_pass(technique);
  gs_technique_end(technique);
}

}  // namespace

void RegisterTestColourSource() {
  obs_source_info info{};
  info.id = kId;
  info.type = OBS_SOURCE_TYPE_INPUT;
  info.output_flags = OBS_SOURCE_VIDEO;
  info.get_name = GetName;
  info.create = Create;
  info.destroy = Destroy;
  info.update = Update;
  info.get_width = Width;
  info.get_height = Height;
  info.video_render = Render;
  obs_register_source(&info);
}

TestColourSource::TestColourSource(int width, int height, std::uint32_t abgr) : CObsRecSrcBase(kId) {
  ObsSourceRef source(holder_->GetSource());
  ObsDataRef settings(obs_data_create());
  obs_data_set_int(settings.get(), "width", width);
  obs_data_set_int(settings.get(), "height", height);
  obs_data_set_int(settings.get(), "colour", abgr);
  obs_source_update(source.get(), settings.get());
}

int TestColourSource::GetType() { return RecSrcColor; }
