#include "platform/capture/opaque_draw.h"

void DrawOpaqueTexture(gs_texture_t* texture) {
  gs_effect_t* effect = obs_get_base_effect(OBS_EFFECT_OPAQUE);
  gs_effect_set_texture(gs_effect_get_param_by_name(effect, "image"), texture);
  gs_blend_state_push();
  gs_enable_blending(false);
  while (gs_effect_loop(effect, "Draw")) gs_draw_sprite(texture, 0, 0, 0);
  gs_blend_state_pop();
}
