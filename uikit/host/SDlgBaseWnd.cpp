#include "uikit/host/SDlgBaseWnd.h"

#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "uikit/host/host_message_steps.h"

namespace SOUI {

SDlgBaseWnd::SDlgBaseWnd(const std::wstring& layout) : SHostWnd(layout) {}

BOOL SDlgBaseWnd::InitFromXml(pugi::xml_node node) {
  themeStyles_.Load(node);
  return SHostWnd::InitFromXml(node);
}

BOOL SDlgBaseWnd::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                       DWORD msgMapId) {
  if (msg == WM_INITDIALOG) CMainThreadTaskQueue::GetInstance().RunPending();
  if (msg == WM_MAINTHREAD_TASK) {
    // Consumed whether or not this window is the queue's target.
    CMainThreadTaskQueue::GetInstance().HandleMessage(hwnd, msg, wParam, lParam);
    result = 0;
    return TRUE;
  }
  return ProcessSharedHostMessage<SHostWnd>(*this, listeners_, ownTooltip_, hwnd, msg, wParam, lParam, result,
                                            msgMapId);
}

}  // namespace SOUI
