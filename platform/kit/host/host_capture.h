#pragma once
// The mouse capture of a host window: its top-level widget holds Qt's mouse grab, which is an X
// pointer grab, so presses and releases anywhere on the screen reach the host (its widget hands
// those inside on to the control under the pointer). The X server grants the grab only while the
// window is on the screen: a capture taken before that is taken again once the window is exposed,
// over the grab the server may have granted already, never letting go of it in between.
//
// Threading: user-interface thread only.
class QWidget;

namespace SOUI {

void GrabHostPointer(QWidget* widget);
// The widget holds the grab (a control of it may have taken it over meanwhile).
bool HostHoldsPointer(const QWidget* widget);
void ReleaseHostPointer(QWidget* widget);

}  // namespace SOUI
