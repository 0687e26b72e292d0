#pragma once
// The graphics-adapter enumeration subset of DXGI, over what this machine really has: one
// adapter for the X11 screen, named after the OpenGL renderer libobs runs on, whose outputs are
// the display monitors in their enumeration order ("\\.\DISPLAY1", "\\.\DISPLAY2", ...).
//
// Threading: objects may be used from any thread, one thread at a time. Reference counts follow
// COM: every interface handed out carries one reference, given back with Release.
#include <cstddef>
#include <cstdint>

#include "platform/win32/core/com_types.h"
#include "platform/win32/monitors/monitors.h"

inline constexpr HRESULT DXGI_ERROR_NOT_FOUND = static_cast<HRESULT>(0x887A0002u);

struct LUID {
  DWORD LowPart;
  LONG HighPart;
};

struct DXGI_ADAPTER_DESC {
  wchar_t Description[128];
  UINT VendorId;
  UINT DeviceId;
  UINT SubSysId;
  UINT Revision;
  std::size_t DedicatedVideoMemory;
  std::size_t DedicatedSystemMemory;
  std::size_t SharedSystemMemory;
  LUID AdapterLuid;
};

enum DXGI_MODE_ROTATION { DXGI_MODE_ROTATION_UNSPECIFIED = 0, DXGI_MODE_ROTATION_IDENTITY = 1 };

struct DXGI_OUTPUT_DESC {
  wchar_t DeviceName[32];
  RECT DesktopCoordinates;
  BOOL AttachedToDesktop;
  DXGI_MODE_ROTATION Rotation;
  HMONITOR Monitor;
};

class IDXGIUnknown {
 public:
  virtual ULONG_PTR AddRef() = 0;
  virtual ULONG_PTR Release() = 0;

 protected:
  virtual ~IDXGIUnknown() = default;
};

class IDXGIOutput : public IDXGIUnknown {
 public:
  virtual HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) = 0;
};

class IDXGIAdapter : public IDXGIUnknown {
 public:
  virtual HRESULT EnumOutputs(UINT output, IDXGIOutput** out) = 0;
  virtual HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) = 0;
};

class IDXGIFactory : public IDXGIUnknown {
 public:
  virtual HRESULT EnumAdapters(UINT adapter, IDXGIAdapter** out) = 0;
};

// Interface ids: only the factory is ever asked for by id.
struct DxgiInterfaceId {
  std::uint32_t value;
};
inline constexpr DxgiInterfaceId IID_IDXGIFactory{0x7b7166ec};

// E_NOINTERFACE for another id; the factory sees the monitors as they are at this call.
HRESULT CreateDXGIFactory(const DxgiInterfaceId& riid, void** factory);
