#include "engine/enum/audio_device_names.h"

std::map<std::wstring, std::wstring> NameDevices(const std::vector<std::pair<std::wstring, std::wstring>>& devices) {
  std::map<std::wstring, std::wstring> named;
  // Per description, the numbers handed out after the first device.
  std::map<std::wstring, int> extra;
  for (const auto& [description, id] : devices) {
    std::wstring name = description;
    int& count = extra[description];
    // A number another device's own description already took is skipped.
    while (named.count(name)) name = description + L" (" + std::to_wstring(++count + 1) + L")";
    named[name] = id;
  }
  return named;
}
