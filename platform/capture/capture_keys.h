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

// Click animation, per button (left, right) and one radius for both.
inline constexpr char kKeyAnimateLeft[] = "open_animate_lbutton";
inline constexpr char kKeyAnimateRight[] = "open_animate_rbutton";
inline constexpr char kKeyAnimateColorLeft[] = "color_animate_lbutton";
inline constexpr char kKeyAnimateColorRight[] = "color_animate_rbutton";
inline constexpr char kKeyAnimateRadius[] = "animate_radiu";
