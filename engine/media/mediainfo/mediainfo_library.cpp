#include "engine/media/mediainfo/mediainfo_library.h"

#include <dlfcn.h>

namespace {

constexpr char kMediaInfoLibrary[] = "libmediainfo.so.0";

template <typename Fn>
bool Resolve(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  return fn != nullptr;
}

const MediaInfoApi* Load() {
  static MediaInfoApi api;
  void* library = dlopen(kMediaInfoLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  if (Resolve(library, "MediaInfo_New", api.New) && Resolve(library, "MediaInfo_Open", api.Open) &&
      Resolve(library, "MediaInfo_Get", api.Get) && Resolve(library, "MediaInfo_Close", api.Close) &&
      Resolve(library, "MediaInfo_Delete", api.Delete)) {
    return &api;
  }
  dlclose(library);
  return nullptr;
}

}  // namespace

const MediaInfoApi* LoadMediaInfo() {
  static const MediaInfoApi* const api = Load();
  return api;
}
