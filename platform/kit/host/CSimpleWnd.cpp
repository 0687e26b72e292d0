#include "platform/kit/host/CSimpleWnd.h"

namespace SOUI {

HWND CSimpleWnd::Create(const std::wstring& className, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                        HWND parent) {
  if (m_hWnd) return m_hWnd;
  return CreateNative(nullptr, std::wstring(), style, exStyle, x, y, cx, cy, parent, className);
}

}  // namespace SOUI
