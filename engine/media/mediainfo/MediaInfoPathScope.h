#pragma once
// MediaInfo turns wide paths into file-system names through the C library's multibyte
// conversion, which follows the locale: under the "C" locale every path with a non-ASCII
// character fails to open. While an object of this class lives, the calling thread (and only it)
// converts as UTF-8, the file-system encoding here.
// Threading: create and destroy on the same thread.
#include <locale.h>

class MediaInfoPathScope {
 public:
  MediaInfoPathScope();
  ~MediaInfoPathScope();
  MediaInfoPathScope(const MediaInfoPathScope&) = delete;
  MediaInfoPathScope& operator=(const MediaInfoPathScope&) = delete;

 private:
  locale_t previous_ = nullptr;
};
