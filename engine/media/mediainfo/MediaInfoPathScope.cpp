#include "engine/media/mediainfo/MediaInfoPathScope.h"

namespace {

constexpr char kUtf8Locale[] = "C.UTF-8";

// Made once and kept for the run; null when the system has no such locale.
locale_t Utf8Conversion() {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, kUtf8Locale, static_cast<locale_t>(nullptr));
  return utf8;
}

}  // namespace

MediaInfoPathScope::MediaInfoPathScope() {
  if (locale_t utf8 = Utf8Conversion()) previous_ = uselocale(utf8);
}

MediaInfoPathScope::~MediaInfoPathScope() {
  if (previous_) uselocale(previous_);
}
