#include "uikit/toast/toast_place.h"

RECT ToastRectClearOf(const RECT& toast, const RECT& clearOf, const RECT& monitor, int gap) {
  const bool overlaps = toast.left < clearOf.right && clearOf.left < toast.right && toast.top < clearOf.bottom &&
                        clearOf.top < toast.bottom;
  if (!overlaps) return toast;
  const int height = toast.bottom - toast.top;
  RECT moved = toast;
  moved.bottom = clearOf.top - gap;
  moved.top = moved.bottom - height;
  if (moved.top >= monitor.top) return moved;
  moved.top = clearOf.bottom + gap;
  moved.bottom = moved.top + height;
  if (moved.bottom <= monitor.bottom) return moved;
  return toast;
}
