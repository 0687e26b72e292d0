#include "engine/core/CObsCore.h"

#include <obs.h>

#include <optional>
#include <string>

#include "engine/core/d3d_compiler.h"
#include "engine/core/engine_version.h"
#include "engine/core/libobs_shutdown.h"
#include "platform/capture/obs_platform.h"
#include "platform/capture/sink_monitor_hold.h"
#include "platform/capture/sound_hold_back.h"

namespace {

constexpr char kLocale[] = "zh-CN";
constexpr char kConfigFolder[] = "./CaptureConfig";
constexpr char kModuleFolder[] = "./CaptureModule";
constexpr char kModuleDataFolder[] = "./CaptureModule/%module%";

constexpr char kErrStartup[] = "初始化模块失败";
constexpr char kErrAudio[] = "初始化音频线程失败";
constexpr char kErrVideoPrefix[] = "初始化图像渲染失败（错误代码：";
constexpr char kErrVideoSuffix[] = "）";

constexpr uint32_t kAudioSampleRate = 44100;
// libobs's own output of the canvas, converted to YUV in shader passes, is kept only for its frame
// times: the recording takes the canvas itself (CanvasReader). At this size the passes cost nothing.
constexpr uint32_t kTokenOutputSide = 16;
// Longer than a busy machine holds up the sound captures' threads, so that no sound they hand over
// late is lost (see sound_hold_back.h); a recording's stop waits this much longer for its last sound.
constexpr uint32_t kSoundHoldBackMs = 1000;

}  // namespace

CObsCore::~CObsCore() { ShutdownLibobs(); }

bool CObsCore::IsVideoReady() { return videoFlag != 0; }

bool CObsCore::IsAudioReady() { return audioFlag != 0; }

bool CObsCore::HasD3DCompiler() { return HasD3DCompilerLibrary(); }

bool CObsCore::Startup(bool video, bool audio) {
  videoFlag = video;
  audioFlag = audio;
  if (const std::optional<std::string> mismatch = EngineVersionMismatch(obs_get_version(), LIBOBS_API_VER)) {
    errorText = *mismatch;
    return false;
  }
  PrepareObsPlatform();
  if (!obs_startup(kLocale, kConfigFolder, nullptr)) {
    errorText = kErrStartup;
    return false;
  }
  // Our own kinds go first: the first registration of an id wins over any module folder.
  RegisterCaptureModules();
  if (video && !RunVideoReset()) return false;
  if (audio && !RunAudioReset()) return false;
  obs_add_module_path(kModuleFolder, kModuleDataFolder);
  obs_load_all_modules();
  obs_post_load_modules();
  return true;
}

bool CObsCore::ResetVideo() {
  videoFlag = 1;
  return RunVideoReset();
}

bool CObsCore::ResetAudio() {
  audioFlag = 1;
  return RunAudioReset();
}

bool CObsCore::Shutdown() {
  ShutdownLibobs();
  return true;
}

bool CObsCore::RunVideoReset() {
  obs_video_info ovi{};
  ovi.graphics_module = HasD3DCompiler() ? ObsDirect3DGraphicsModule() : ObsOpenGLGraphicsModule();
  ovi.fps_num = static_cast<uint32_t>(fpsNum);
  ovi.fps_den = static_cast<uint32_t>(fpsDen);
  ovi.base_width = static_cast<uint32_t>(width);
  ovi.base_height = static_cast<uint32_t>(height);
  ovi.output_width = kTokenOutputSide;
  ovi.output_height = kTokenOutputSide;
  ovi.output_format = VIDEO_FORMAT_NV12;
  ovi.adapter = static_cast<uint32_t>(adapter);
  ovi.gpu_conversion = true;
  ovi.colorspace = VIDEO_CS_601;
  ovi.range = VIDEO_RANGE_PARTIAL;
  ovi.scale_type = OBS_SCALE_BICUBIC;
  const int result = obs_reset_video(&ovi);
  if (result != OBS_VIDEO_SUCCESS) {
    errorText = std::string(kErrVideoPrefix) + std::to_string(result) + kErrVideoSuffix;
    return false;
  }
  return true;
}

bool CObsCore::RunAudioReset() {
  if (!ResetAudioHeldBack(kAudioSampleRate, SPEAKERS_STEREO, kSoundHoldBackMs)) {
    errorText = kErrAudio;
    return false;
  }
  sink_monitor_hold::Begin();
  return true;
}
