#include "app/controller/audio_device_setting.h"

#include "app/helpers/text_conversions.h"
#include "app/settings/CFileSetting.h"
#include "engine/enum/audio_device_list.h"
#include "engine/sources/IRecSrcADev.h"
#include "engine/sources/IRecSrcClickSound.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/IRecSrcWindow.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"

namespace {

constexpr wchar_t kSystemDefaultName[] = L"系统默认";
constexpr wchar_t kListedDefaultName[] = L"Default";
constexpr int kLeft = 0;
constexpr int kRight = 1;

// Monitor and window sources share these settings.
template <class Source>
void ApplyClickSettings(Source* s, const CFileSetting& setting) {
  const bool animate = setting.clickEffectOn != 0;
  if (s->GetClickAnimation(kLeft) != animate || s->GetClickAnimation(kRight) != animate) {
    s->SetClickAnimation(kLeft, animate);
    s->SetClickAnimation(kRight, animate);
  }
  if (s->GetClickColor(kLeft) != setting.leftClickColor) s->SetClickColor(kLeft, setting.leftClickColor);
  if (s->GetClickColor(kRight) != setting.rightClickColor) s->SetClickColor(kRight, setting.rightClickColor);
}

void ApplySoundSettings(IRecSrcADev* s, bool output, const std::wstring& device, int muted, float volume) {
  const std::wstring name = device == kSystemDefaultName ? std::wstring(kListedDefaultName) : device;
  s->SetMuted(muted != 0);
  s->SetVolume(volume);
  // A list asks the sound server and waits for its answer on this thread, seconds when the server
  // hangs: the default device, the usual choice, is set without one.
  if (name == kListedDefaultName) {
    s->SetDefaultDevice();
    return;
  }
  const auto devices = GetAudioDeviceList(output);
  if (const auto it = devices.find(name); it != devices.end()) s->SetDeviceId(WideToUtf8(it->second));
}

}  // namespace

int ApplyAudioDeviceSettings(IRecTask* task, const CFileSetting& setting) {
  if (!task) return 0;
  for (IRecSrc* source : task->GetSources())
    if (source) ApplyAudioDeviceSetting(source, setting);
  return 1;
}

int ApplyAudioDeviceSetting(IRecSrc* source, const CFileSetting& setting) {
  if (!source) return 1;
  switch (source->GetType()) {
    case RecSrcMonitor:
      if (auto* s = dynamic_cast<IRecSrcMonitor*>(source)) {
        s->SetCompatibleMode(setting.monitorCompatible != 0);
        s->SetCaptureCursor(setting.cursorOn != 0);
        ApplyClickSettings(s, setting);
      }
      break;
    case RecSrcWindow:
      if (auto* s = dynamic_cast<IRecSrcWindow*>(source)) {
        s->SetCursor(setting.cursorOn != 0);
        ApplyClickSettings(s, setting);
      }
      break;
    case RecSrcADevIn:
      if (auto* s = dynamic_cast<IRecSrcADev*>(source))
        ApplySoundSettings(s, false, setting.microphoneDevice, setting.microphoneMuted, setting.microphoneVolume);
      break;
    case RecSrcADevOut:
      if (auto* s = dynamic_cast<IRecSrcADev*>(source))
        ApplySoundSettings(s, true, setting.systemSoundDevice, setting.systemSoundMuted, setting.systemSoundVolume);
      break;
    case RecSrcClickSound:
      if (auto* s = dynamic_cast<IRecSrcClickSound*>(source)) s->SetVolume(setting.clickSoundVolume);
      break;
    default: break;
  }
  return 1;
}
