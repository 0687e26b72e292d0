#pragma once
// The native side of the preview window, kept apart so that the preview itself sees only window
// handles: a kit host window becomes a child of another of our windows, covered by a surface that
// has its own native (X11) window for a renderer to draw on. The surface forwards the mouse to
// the host window as WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK and
// WM_RBUTTONDOWN (wParam the MK_ key flags, lParam the client point as two signed 16-bit values),
// and shows the cursor and takes the mouse capture for it. It also tells the host window when it
// comes on or leaves the screen (WM_PREVIEW_ONSCREEN) and when the window system lost its picture
// (WM_PREVIEW_EXPOSED), as a preview draws only while it is seen and only what changed.
//
// Threading: user-interface thread only.
#include "engine/preview/geometry/preview_geometry.h"
#include "platform/kit/host/SNativeWnd.h"

// wParam TRUE when the surface came on the screen (shown, in a top-level window the window system
// shows: not hidden, not iconified), FALSE when it left it. Sent once the surface is attached, and at each change.
inline constexpr UINT WM_PREVIEW_ONSCREEN = WM_APP + 0x2A1;
// The surface's picture is to be drawn again.
inline constexpr UINT WM_PREVIEW_EXPOSED = WM_APP + 0x2A2;

// Makes `wnd` (already created) a visible child of `parent`, one of our windows, and gives it its
// surface. False when either window is not ours.
bool AttachPreviewSurface(SOUI::SNativeWnd* wnd, HWND parent);
// The native window id of the surface; 0 before AttachPreviewSurface.
unsigned long PreviewSurfaceWindowId(HWND hwnd);
void SetPreviewCursor(HWND hwnd, HandleCursor cursor);
void SetPreviewCapture(HWND hwnd);
void ReleasePreviewCapture(HWND hwnd);
// A client point of the preview in screen coordinates.
POINT PreviewClientToScreen(HWND hwnd, POINT client);
