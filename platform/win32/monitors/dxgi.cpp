#include "platform/win32/monitors/dxgi.h"

#include <GL/gl.h>
#include <obs.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/monitors/display_monitors.h"

namespace {

constexpr char kNoRendererName[] = "X11 screen";

// The OpenGL renderer libobs draws with, when its graphics are up; otherwise a plain name.
std::string RendererName() {
  std::string name;
  obs_video_info ovi{};
  if (obs_initialized() && obs_get_video_info(&ovi)) {
    obs_enter_graphics();
    if (const auto* renderer = glGetString(GL_RENDERER)) name = reinterpret_cast<const char*>(renderer);
    obs_leave_graphics();
  }
  return name.empty() ? kNoRendererName : name;
}

template <class Base>
class Counted : public Base {
 public:
  ULONG_PTR AddRef() override { return ++refs_; }
  ULONG_PTR Release() override {
    const ULONG_PTR left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG_PTR> refs_{1};
};

class Output : public Counted<IDXGIOutput> {
 public:
  explicit Output(const DXGI_OUTPUT_DESC& desc) : desc_(desc) {}
  HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) override {
    if (!desc) return E_INVALIDARG;
    *desc = desc_;
    return S_OK;
  }

 private:
  DXGI_OUTPUT_DESC desc_;
};

class Adapter : public Counted<IDXGIAdapter> {
 public:
  Adapter(const std::string& renderer, std::vector<DXGI_OUTPUT_DESC> outputs) : outputs_(std::move(outputs)) {
    std::memset(&desc_, 0, sizeof(desc_));
    const size_t n = renderer.size() < 127 ? renderer.size() : 127;
    for (size_t i = 0; i < n; ++i) desc_.Description[i] = static_cast<unsigned char>(renderer[i]);
  }
  HRESULT EnumOutputs(UINT output, IDXGIOutput** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (output >= outputs_.size()) return DXGI_ERROR_NOT_FOUND;
    *out = new Output(outputs_[output]);
    return S_OK;
  }
  HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) override {
    if (!desc) return E_INVALIDARG;
    *desc = desc_;
    return S_OK;
  }

 private:
  DXGI_ADAPTER_DESC desc_;
  std::vector<DXGI_OUTPUT_DESC> outputs_;
};

class Factory : public Counted<IDXGIFactory> {
 public:
  Factory() {
    const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
    if (monitors.empty()) return;  // no display: no adapter
    for (size_t i = 0; i < monitors.size(); ++i) {
      DXGI_OUTPUT_DESC d{};
      FormatMonitorDeviceName(static_cast<int>(i), d.DeviceName);
      d.DesktopCoordinates = monitors[i].rect;
      d.AttachedToDesktop = TRUE;
      d.Rotation = DXGI_MODE_ROTATION_IDENTITY;
      d.Monitor = MonitorHandleAt(static_cast<int>(i));
      outputs_.push_back(d);
    }
    renderer_ = RendererName();
    hasAdapter_ = true;
  }
  HRESULT EnumAdapters(UINT adapter, IDXGIAdapter** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (!hasAdapter_ || adapter > 0) return DXGI_ERROR_NOT_FOUND;
    *out = new Adapter(renderer_, outputs_);
    return S_OK;
  }

 private:
  bool hasAdapter_ = false;
  std::string renderer_;
  std::vector<DXGI_OUTPUT_DESC> outputs_;
};

}  // namespace

HRESULT CreateDXGIFactory(const DxgiInterfaceId& riid, void** factory) {
  if (!factory) return E_INVALIDARG;
  *factory = nullptr;
  if (riid.value != IID_IDXGIFactory.value) return E_NOINTERFACE;
  *factory = static_cast<IDXGIFactory*>(new Factory());
  return S_OK;
}
