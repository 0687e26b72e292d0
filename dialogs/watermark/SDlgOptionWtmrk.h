#pragma once
// "设置水印": the shared watermark list beside a live preview of its scene, in which the
// watermarks are selected, moved and resized with the mouse. A double click on the preview
// switches between the dialog's own size and its monitor's full screen. The selection follows
// from the list to the preview and back without echo; the logo and the background cannot be
// picked. However the dialog ends (101 saved, 102 closed, 100 by the registry), the list is
// rebuilt from the scene and written to its file first.
//
// Threading: user-interface thread only.
#include <memory>

#include "uikit/host/SDlgBase.h"

class CAdapterListWtmrk;
class CObsPlayer;
class SDlgToast;

namespace SOUI {

class SFlowMaxsize;
class SMCListViewEx;
class SRealWndEx;
class STabCtrl;

class SDlgOptionWtmrk : public SDlgBase {
 public:
  static constexpr INT_PTR kSaved = 101;
  static constexpr INT_PTR kClosed = 102;
  static constexpr int kMaxWtmrks = 10;
  static constexpr int kPageEmpty = 0;
  static constexpr int kPageList = 1;

  // `toast` shows the refusal of an eleventh watermark; may be null.
  SDlgOptionWtmrk(std::shared_ptr<CAdapterListWtmrk> list, SDlgToast* toast);
  ~SDlgOptionWtmrk() override;

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;
  int CloseByRecall() override;

  void UpdatePage();
  void ToggleFullScreen();
  void OnAddWtmrk();
  // Adds the watermark an editor answered with to the preview scene and the list.
  void AddEditedWtmrk(int kind, const std::wstring& content, const std::wstring& font, COLORREF color);

  CObsPlayer* GetPlayer() const { return player_; }
  SFlowMaxsize* GetFlow() const { return flow_.get(); }
  SMCListViewEx* GetListView() const { return listView_; }

 private:
  void OnInitDialog();
  void OnPreviewSelect(EventArgs* evt);
  void OnSize(WPARAM type);
  void End(INT_PTR code);

  std::shared_ptr<CAdapterListWtmrk> list_;
  SDlgToast* toast_;
  bool initialised_ = false;
  SRealWndEx* monisetOp_ = nullptr;
  CObsPlayer* player_ = nullptr;
  SMCListViewEx* listView_ = nullptr;
  STabCtrl* tabMain_ = nullptr;
  std::unique_ptr<SFlowMaxsize> flow_;
};

}  // namespace SOUI
