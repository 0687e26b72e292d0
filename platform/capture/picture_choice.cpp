#include "platform/capture/picture_choice.h"

int PictureForFrame(std::span<const KeptPicture> kept, std::uint64_t drawn, std::uint64_t frameTime) {
  int last = kKeepDrawn;    // grabbed last by frameTime
  int oldest = kKeepDrawn;  // of all kept
  for (int i = 0; i < static_cast<int>(kept.size()); ++i) {
    const KeptPicture& p = kept[i];
    if (p.serial == 0) continue;
    if (p.timestamp <= frameTime && (last < 0 || p.serial > kept[last].serial)) last = i;
    if (oldest < 0 || p.serial < kept[oldest].serial) oldest = i;
  }
  if (last < 0) return drawn != 0 ? kKeepDrawn : oldest;
  // The picture drawn last, or one older: its slot may be grabbed into anew, or it was grabbed
  // before that picture while a render was held up; either way the texture holds a newer screen.
  return kept[last].serial > drawn ? last : kKeepDrawn;
}
