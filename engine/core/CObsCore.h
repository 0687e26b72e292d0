#pragma once
// The libobs core: see ICore. The destructor shuts libobs down.
//
// Threading: user-interface thread only; libobs makes its own graphics and audio threads in the
// resets.
#include "engine/core/ICore.h"

class CObsCore : public ICore {
 public:
  CObsCore() = default;
  virtual ~CObsCore();
  CObsCore(const CObsCore&) = delete;
  CObsCore& operator=(const CObsCore&) = delete;

  bool IsVideoReady() override;
  bool IsAudioReady() override;
  // Whether a Direct3D shader compiler library loads; never on this platform, which therefore
  // renders with OpenGL. Tried again on every call.
  bool HasD3DCompiler() override;
  bool Startup(bool video, bool audio) override;
  bool ResetVideo() override;
  bool ResetAudio() override;
  bool Shutdown() override;

 private:
  bool RunVideoReset();
  bool RunAudioReset();
};
