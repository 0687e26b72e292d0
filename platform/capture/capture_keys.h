#pragma once
// Ids and settings keys of our capture modules, shared by the modules and the engine that
// configures them.

// Monitor capture: the usual way and the second (compatible) way.
inline constexpr char kMonitorCaptureId[] = "monitor_capture";
inline constexpr char kMonitorCompatibleCaptureId[] = "monitor_compatable_capture";

inline constexpr char kKeyMonitor[] = "monitor";
inline constexpr char kKeyCaptureCursor[] = "capture_cursor";
inline constexpr char kKeyCompatibility[] = "compatibility";
inline constexpr char kKeyScaleWidth[] = "scale_width";
inline constexpr char kKeyScaleHeight[] = "scale_height";
// A monitor source's procedure that answers how many pictures its capture took so far.
inline constexpr char kProcGrabCount[] = "get_grab_count";
inline constexpr char kProcKeyCount[] = "count";

// Click animation, per button (left, right) and one radius for both.
inline constexpr char kKeyAnimateLeft[] = "open_animate_lbutton";
inline constexpr char kKeyAnimateRight[] = "open_animate_rbutton";
inline constexpr char kKeyAnimateColorLeft[] = "color_animate_lbutton";
inline constexpr char kKeyAnimateColorRight[] = "color_animate_rbutton";
inline constexpr char kKeyAnimateRadius[] = "animate_radiu";

// Window capture: the window by its X id, and the identity the engine finds it again by.
inline constexpr char kWindowCaptureId[] = "window_capture";
inline constexpr char kKeyWindowHost[] = "window_host";
inline constexpr char kKeyWindowTitle[] = "window_title";
inline constexpr char kKeyWindowClass[] = "window_class";
inline constexpr char kKeyWindowExe[] = "window_exe";
inline constexpr char kKeyWindowCursor[] = "cursor";
inline constexpr char kKeyWindowList[] = "window";

// Video-capture devices.
inline constexpr char kVideoDeviceCaptureId[] = "dshow_input";
inline constexpr char kKeyVideoDeviceId[] = "video_device_id";
inline constexpr char kKeyResolution[] = "resolution";
inline constexpr char kKeyResType[] = "res_type";
inline constexpr char kKeyFrameInterval[] = "frame_interval";
inline constexpr char kKeyActive[] = "active";
inline constexpr char kKeyDeactivateWhenNotShowing[] = "deactivate_when_not_showing";
inline constexpr char kKeyTransportImageData[] = "transport_image_data";
inline constexpr char kButtonActivate[] = "activate";
inline constexpr char kButtonVideoConfig[] = "video_config";

// A plane of one colour (0xAABBGGRR).
inline constexpr char kColorSourceId[] = "color_source";
inline constexpr char kKeyColor[] = "color";
inline constexpr char kKeyWidth[] = "width";
inline constexpr char kKeyHeight[] = "height";

// A picture file.
inline constexpr char kImageSourceId[] = "image_source";
inline constexpr char kKeyFile[] = "file";
inline constexpr char kKeyUnload[] = "unload";

// A text, or the current time in a format.
inline constexpr char kTextSourceId[] = "text_gdiplus";
inline constexpr char kKeyText[] = "text";
inline constexpr char kKeyFont[] = "font";
inline constexpr char kKeyFontFace[] = "face";
inline constexpr char kKeyFontStyle[] = "style";
inline constexpr char kKeyFontSize[] = "size";
inline constexpr char kKeyFontFlags[] = "flags";
inline constexpr char kKeyExtentsWrap[] = "extents_wrap";
inline constexpr char kKeyTextColor[] = "color";
inline constexpr char kKeyBkColor[] = "bk_color";
inline constexpr char kKeyTimeFormatEnable[] = "time_format_enable";
inline constexpr char kKeyTimeFormatText[] = "time_format_text";
inline constexpr char kKeyOutline[] = "outline";
inline constexpr char kKeyOutlineSize[] = "outline_size";
inline constexpr char kKeyOutlineColor[] = "outline_color";
// The width the text wraps at when "extents_wrap" is on.
inline constexpr char kKeyExtentsWidth[] = "extents_cx";
inline constexpr int kFontFlagBold = 1;
inline constexpr int kFontFlagItalic = 2;
inline constexpr int kFontFlagUnderline = 4;
inline constexpr int kFontFlagStrikeOut = 8;

// Sound: microphones and the system sound, and the click sound.
inline constexpr char kAudioInputCaptureId[] = "wasapi_input_capture";
inline constexpr char kAudioOutputCaptureId[] = "wasapi_output_capture";
inline constexpr char kClickSoundId[] = "win32_click_sound";
inline constexpr char kKeyDeviceId[] = "device_id";
inline constexpr char kKeyUseDeviceTiming[] = "use_device_timing";
// The display name and the id of the item that follows the system's default device.
inline constexpr char kDefaultDeviceName[] = "Default";
inline constexpr char kDefaultDeviceId[] = "default";
