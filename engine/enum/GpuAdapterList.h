#pragma once
// The graphics adapters of the machine and the outputs (monitors) each one drives, enumerated
// when the list is made. The list owns its factory and adapter interfaces until Release.
//
// Threading: one thread at a time; lives on its caller's stack.
#include <vector>

#include "platform/win32/monitors/dxgi.h"

class GpuAdapterList {
 public:
  GpuAdapterList();
  ~GpuAdapterList();
  GpuAdapterList(const GpuAdapterList&) = delete;
  GpuAdapterList& operator=(const GpuAdapterList&) = delete;

  int GetCount() const;
  // Description i; an all-zero description when i is not below the count.
  DXGI_ADAPTER_DESC GetDesc(int i) const;
  // The outputs of adapter i in their order; empty when i is not below the count.
  std::vector<DXGI_OUTPUT_DESC> GetOutputs(unsigned i) const;
  // Enumerates again, appending to what is there.
  void Refresh();
  void Release();

 private:
  std::vector<DXGI_ADAPTER_DESC> descs_;
  IDXGIFactory* factory_ = nullptr;
  std::vector<IDXGIAdapter*> adapters_;
};
