#pragma once
// The recommendation dialog: the recommendation page (BuildRecommendUrl) in a page dialog whose
// page may also call "jsReommendDlg", bound on this dialog's view only and answered only for a
// trusted page. Once the page has loaded its corners round off and the latest status of every
// running task is replayed into it.
//
// Threading: user-interface thread only.
#include "services/recommend/SDlgWebBase.h"

class CbllRecommend;

namespace SOUI {

class SDlgRecommend : public SDlgWebBase {
 public:
  explicit SDlgRecommend(CbllRecommend& owner);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 protected:
  void OnLoadResult(int result) override;

 private:
  static jsValue JsRecommend(jsExecState es, void* dialog);

  CbllRecommend& owner_;
};

}  // namespace SOUI
