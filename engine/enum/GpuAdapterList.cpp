#include "engine/enum/GpuAdapterList.h"

GpuAdapterList::GpuAdapterList() {
  void* factory = nullptr;
  if (CreateDXGIFactory(IID_IDXGIFactory, &factory) == S_OK) factory_ = static_cast<IDXGIFactory*>(factory);
  Refresh();
}

GpuAdapterList::~GpuAdapterList() { Release(); }

int GpuAdapterList::GetCount() const { return static_cast<int>(descs_.size()); }

DXGI_ADAPTER_DESC GpuAdapterList::GetDesc(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= descs_.size()) return DXGI_ADAPTER_DESC{};
  return descs_[static_cast<size_t>(i)];
}

std::vector<DXGI_OUTPUT_DESC> GpuAdapterList::GetOutputs(unsigned i) const {
  std::vector<DXGI_OUTPUT_DESC> outputs;
  if (i >= adapters_.size()) return outputs;
  IDXGIOutput* output = nullptr;
  for (UINT j = 0; adapters_[i]->EnumOutputs(j, &output) != DXGI_ERROR_NOT_FOUND; ++j) {
    if (!output) continue;
    DXGI_OUTPUT_DESC desc{};
    output->GetDesc(&desc);
    outputs.push_back(desc);
    output->Release();
  }
  return outputs;
}

void GpuAdapterList::Refresh() {
  if (!factory_) return;
  const size_t first = adapters_.size();
  IDXGIAdapter* adapter = nullptr;
  for (UINT i = 0; factory_->EnumAdapters(i, &adapter) != DXGI_ERROR_NOT_FOUND; ++i)
    if (adapter) adapters_.push_back(adapter);
  for (size_t i = first; i < adapters_.size(); ++i) {
    DXGI_ADAPTER_DESC desc{};
    adapters_[i]->GetDesc(&desc);
    descs_.push_back(desc);
  }
}

void GpuAdapterList::Release() {
  for (IDXGIAdapter* a : adapters_) a->Release();
  adapters_.clear();
  descs_.clear();
  if (factory_) factory_->Release();
  factory_ = nullptr;
}
