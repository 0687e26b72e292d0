#pragma once
// The window picker: a modal grid of tiles, one per window of another program that can be
// recorded, whose thumbnails fill in as they are taken. Choosing a tile enables OK; OK (Enter)
// ends with 101 and leaves the choice in GetAdapter()->GetSelectedWindow(); "刷新" (F5) lists the
// windows again, keeping the chosen window chosen while it still exists; the close button, Esc
// and the window's close end with 102; the window registry ends it with 100. Every way out stops
// the thumbnail tasks first, so none outlives the picker.
//
// Threading: user-interface thread only.
#include "platform/kit/render/SRefObj.h"
#include "ui/picker/CAdapterSelWindow.h"
#include "uikit/host/SDlgBase.h"

namespace SOUI {

class STileViewEx;

class SDlgOptionSelWindow : public SDlgBase {
 public:
  static constexpr INT_PTR kChosen = 101;
  static constexpr INT_PTR kCancelled = 102;

  SDlgOptionSelWindow();
  ~SDlgOptionSelWindow() override;

  CAdapterSelWindow* GetAdapter() const { return adapter_; }

  int CloseByRecall() override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  void OnSelChanged();
  void OnRefresh();
  void OnOk();
  void End(INT_PTR code);

  CAutoRefPtr<CAdapterSelWindow> adapter_;
  SWindow* btnOk_ = nullptr;
  STileViewEx* tvWindows_ = nullptr;
  bool initialised_ = false;
};

}  // namespace SOUI
