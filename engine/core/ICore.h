#pragma once
// The engine core: starts libobs, resets its video and audio pipelines and shuts it down.
// The six video parameters are public: canvas and frame-rate changes write them, then reset
// the video. A core is destroyed through its concrete type.
//
// Threading: user-interface thread only; no lock.
#include <cstdint>
#include <string>

#include "engine/core/CoreVideoParam.h"

class ICore : public CoreVideoParam {
 public:
  virtual bool IsVideoReady() = 0;
  virtual bool IsAudioReady() = 0;
  virtual bool HasD3DCompiler() = 0;
  virtual bool Startup(bool video, bool audio) = 0;
  virtual bool ResetVideo() = 0;
  virtual bool ResetAudio() = 0;
  virtual bool Shutdown() = 0;

  // The text of the last failed step (UTF-8); empty until a step fails. Read by the owner.
  std::string errorText;
  // What was asked for (by Startup, or 1 by a reset), not whether it worked.
  std::uint8_t videoFlag = 0;
  std::uint8_t audioFlag = 0;

 protected:
  ICore() = default;
  ~ICore() = default;
};
