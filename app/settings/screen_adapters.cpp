#include "app/settings/screen_adapters.h"

#include "engine/enum/GpuAdapterList.h"

ScreenAdapters ListScreenAdapters() {
  ScreenAdapters adapters;
  const GpuAdapterList list;
  for (int i = 0; i < list.GetCount(); ++i) {
    std::vector<DXGI_OUTPUT_DESC> outputs = list.GetOutputs(static_cast<unsigned>(i));
    if (!outputs.empty()) adapters.emplace(i, std::move(outputs));
  }
  return adapters;
}

AdapterChoice ChooseAdapter(const ScreenAdapters& adapters, AdapterChoice current) {
  if (adapters.empty()) return current;
  current.gpuIndex = adapters.begin()->first;
  if (adapters.size() > 1) current.monitorCompatible = 1;
  return current;
}
