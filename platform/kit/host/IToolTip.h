#pragma once
// The tooltip of a host window: told which tip the mouse is over and shown the mouse messages;
// made and destroyed by the application's tooltip factory.
//
// Threading: user-interface thread.
#include <string>

#include "platform/kit/host/IMessageFilter.h"

namespace SOUI {

struct TIPID {
  ULONG_PTR dwHi = 0;  // the window that owns the tip
  ULONG_PTR dwLow = 0;
};

class IToolTip : public IMessageFilter {
 public:
  virtual void UpdateTip(const TIPID& id, RECT rc, const std::wstring& text, int scale) = 0;
  virtual void ClearTip() = 0;
  virtual void RelayEvent(const MSG* msg) = 0;
};

class IToolTipFactory {
 public:
  virtual ~IToolTipFactory() = default;
  virtual IToolTip* CreateToolTip(HWND host) = 0;
  virtual void DestroyToolTip(IToolTip* tip) = 0;
};

}  // namespace SOUI
