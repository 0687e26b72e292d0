#include "services/recommend/SDlgRecommend.h"

#include "services/client/IServiceClient.h"
#include "services/recommend/CbllRecommend.h"
#include "services/recommend/recommend_page.h"
#include "services/webdlg/wke_page_functions.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace SOUI {
namespace {

constexpr char kRecommendFunction[] = "jsReommendDlg";
constexpr wchar_t kWebView[] = L"wke_test";
constexpr int kLoadedCornerRadius = 9;

}  // namespace

SDlgRecommend::SDlgRecommend(CbllRecommend& owner) : owner_(owner) {
  SetPageUrl(BuildRecommendUrl(*GetServiceClient()));
}

jsValue SDlgRecommend::JsRecommend(jsExecState es, void* dialog) {
  HWND own = PageCallingDialog(es, dialog);
  auto* self = own ? dynamic_cast<SDlgRecommend*>(SNativeWnd::FromHwnd(own)) : nullptr;
  if (!self) return jsUndefined();
  self->owner_.OnJsRecommend(jsToInt(es, jsArg(es, 0)), jsToInt(es, jsArg(es, 1)), jsToStringW(es, jsArg(es, 2)),
                             jsToStringW(es, jsArg(es, 3)), jsToStringW(es, jsArg(es, 4)));
  return jsUndefined();
}

void SDlgRecommend::OnLoadResult(int result) {
  if (result != SWkeWebkit::kRelayoutLoaded) return;
  SetCornerRadius(kLoadedCornerRadius);
  owner_.ReplayScripts();
}

BOOL SDlgRecommend::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                         DWORD msgMapId) {
  // Bound before the base loads the page, so its first document has the function.
  if (msg == WM_INITDIALOG) {
    if (auto* view = FindChildByName2<SWkeWebkit>(kWebView))
      jsBindFunction(view->GetWebView(), kRecommendFunction, &SDlgRecommend::JsRecommend, m_hWnd);
  }
  return SDlgWebBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI
