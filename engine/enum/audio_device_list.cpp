#include "engine/enum/audio_device_list.h"

#include "engine/enum/audio_device_names.h"

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcADev.h"
#include "engine/sources/RecSrcType.h"

std::map<SOUI::SStringW, SOUI::SStringW> GetAudioDeviceList(bool output) {
  std::vector<std::pair<std::wstring, std::wstring>> items;
  CObsEngine* engine = CObsEngine::GetInstance();
  IRecSrc* source = engine->CreateSource(output ? RecSrcADevOut : RecSrcADevIn);
  if (auto* device = dynamic_cast<IRecSrcADev*>(source))
    for (const auto& [name, id] : device->GetDeviceItems()) items.emplace_back(SOUI::Utf8ToW(name), SOUI::Utf8ToW(id));
  engine->DestroySource(&source);
  return NameDevices(items);
}
