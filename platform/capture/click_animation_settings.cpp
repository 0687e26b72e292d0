#include "platform/capture/click_animation_settings.h"

#include "platform/capture/capture_keys.h"

namespace {
constexpr std::uint32_t kDefaultLeftColor = 0x0000FF;   // red, 0x00BBGGRR
constexpr std::uint32_t kDefaultRightColor = 0xFF0000;  // blue
constexpr int kDefaultRadius = 30;
constexpr int kMaxRadius = 500;
}  // namespace

void SetClickAnimationDefaults(obs_data_t* settings) {
  obs_data_set_default_bool(settings, kKeyAnimateLeft, false);
  obs_data_set_default_bool(settings, kKeyAnimateRight, false);
  obs_data_set_default_int(settings, kKeyAnimateColorLeft, kDefaultLeftColor);
  obs_data_set_default_int(settings, kKeyAnimateColorRight, kDefaultRightColor);
  obs_data_set_default_int(settings, kKeyAnimateRadius, kDefaultRadius);
}

ClickAnimationStyle ReadClickAnimationStyle(obs_data_t* settings) {
  ClickAnimationStyle s{};
  s.enabled[0] = obs_data_get_bool(settings, kKeyAnimateLeft);
  s.enabled[1] = obs_data_get_bool(settings, kKeyAnimateRight);
  s.color[0] = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyAnimateColorLeft));
  s.color[1] = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyAnimateColorRight));
  s.radius = static_cast<int>(obs_data_get_int(settings, kKeyAnimateRadius));
  return s;
}

void AddClickAnimationProperties(obs_properties_t* props) {
  obs_properties_add_bool(props, kKeyAnimateLeft, "Left click animation");
  obs_properties_add_bool(props, kKeyAnimateRight, "Right click animation");
  obs_properties_add_color(props, kKeyAnimateColorLeft, "Left click colour");
  obs_properties_add_color(props, kKeyAnimateColorRight, "Right click colour");
  obs_properties_add_int(props, kKeyAnimateRadius, "Click radius", 1, kMaxRadius, 1);
}
