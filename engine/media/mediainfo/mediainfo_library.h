#pragma once
// The MediaInfo library, loaded by name at its first use and kept for the rest of the run.
// Threading: any thread; the first call loads it once.
#include <cstddef>

struct MediaInfoApi {
  // Stream kinds and information kinds of MediaInfo's C interface.
  enum StreamKind { kGeneral = 0, kVideo = 1, kAudio = 2 };
  enum InfoKind { kName = 0, kText = 1 };

  void* (*New)();
  std::size_t (*Open)(void* handle, const wchar_t* path);
  const wchar_t* (*Get)(void* handle, int streamKind, std::size_t streamNumber, const wchar_t* parameter,
                        int infoKind, int searchKind);
  void (*Close)(void* handle);
  void (*Delete)(void* handle);
};

// Null when the library or one of its functions cannot be found.
const MediaInfoApi* LoadMediaInfo();
