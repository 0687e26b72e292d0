#include "platform/capture/capture_sources.h"
#include "platform/capture/obs_platform.h"

void RegisterCaptureModules() {
  obs_register_source(&monitor_capture_info);
  obs_register_source(&monitor_compatable_capture_info);
  obs_register_source(&window_capture_info);
  obs_register_source(&color_source_info);
  obs_register_source(&image_source_info);
  obs_register_source(&text_gdiplus_info);
  obs_register_source(&wasapi_input_capture_info);
  obs_register_source(&wasapi_output_capture_info);
  obs_register_source(&win32_click_sound_info);
  obs_register_source(&dshow_input_info);
  obs_register_source(&sound_hold_back_info);
  obs_register_source(&canvas_readback_info);
  obs_register_output(&ffmpeg_output_info);
}
