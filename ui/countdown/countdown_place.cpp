#include "ui/countdown/countdown_place.h"

POINT CountDownOrigin(const std::map<int, RECT>& monitors, int index, const RECT& primary, SIZE size) {
  const auto found = monitors.find(index);
  const RECT& rc = found != monitors.end() ? found->second : primary;
  return POINT{rc.left + (rc.right - rc.left - size.cx) / 2, rc.top + (rc.bottom - rc.top - size.cy) / 2};
}
