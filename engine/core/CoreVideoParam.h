#pragma once
// The video parameters a core starts from, and the process-wide defaults every new core copies.
//
// Threading: user-interface thread only.
#include <cstdint>

struct CoreVideoParam {
  std::int32_t fpsNum = 30;
  std::int32_t fpsDen = 1;
  std::int32_t width = 1000;   // canvas (base) and output width
  std::int32_t height = 600;   // canvas (base) and output height
  std::int32_t adapter = 0;    // graphics adapter libobs renders on
  std::int32_t sampleRate = 44100;
};

// The process-wide defaults: holds the values above from program start; the engine writes the
// live values of its core back into it when it is released.
extern CoreVideoParam g_defaultCoreVideoParam;
