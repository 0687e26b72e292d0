#pragma once
// The source and output kinds of our capture modules, registered by RegisterCaptureModules.
#include <obs-module.h>

extern const obs_source_info monitor_capture_info;
extern const obs_source_info monitor_compatable_capture_info;
extern const obs_source_info window_capture_info;
extern const obs_source_info color_source_info;
extern const obs_source_info image_source_info;
extern const obs_source_info text_gdiplus_info;
extern const obs_source_info wasapi_input_capture_info;
extern const obs_source_info wasapi_output_capture_info;
extern const obs_source_info win32_click_sound_info;
extern const obs_source_info dshow_input_info;
extern const obs_source_info sound_hold_back_info;
extern const obs_source_info canvas_readback_info;

extern const obs_output_info ffmpeg_output_info;

// libobs hands a video source its new settings only with the next frame it draws, so a text just
// made or changed still has the size of its old text (an empty one is 1 pixel wide). Applies the
// settings of a "text_gdiplus" source at once (drawing it again only when they changed), so that
// its size is that of its text; any other source is left alone. User-interface thread.
void ApplyTextSettingsNow(obs_source_t* source);
