#include "services/advertise/CBLLAdvertiseUI.h"

#include <utility>

#include "foundation/process/CopyDataCmd.h"
#include "foundation/process/window_helpers.h"
#include "foundation/text/text_format.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/core/windows.h"
#include "services/advertise/ad_status_script.h"
#include "services/advertise/copy_data_script.h"
#include "services/client/trusted_origin.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace {

constexpr char kAdClickFunction[] = "adClick";
constexpr wchar_t kUntrustedClickLine[] = L"adClick from the untrusted origin \"%ls\" ignored\n";

// The texts are copied at once: a handler's texts last only for its call.
std::wstring ArgText(jsExecState es, int index) { return jsToStringW(es, jsArg(es, index)); }

}  // namespace

CBLLAdvertiseUI::CBLLAdvertiseUI(SOUI::SWkeWebkit* webView, std::wstring moduleName)
    : webView_(webView), loader_(std::move(moduleName)), mgr_(loader_.GetMgr()) {
  if (mgr_) mgr_->SetCallback(this);
}

CBLLAdvertiseUI::~CBLLAdvertiseUI() {
  if (mgr_) mgr_->SetCallback(nullptr);
  delivering_ = false;
}

bool CBLLAdvertiseUI::BindJs() {
  if (!mgr_ || !webView_ || !webView_->GetWebView()) return false;
  jsBindFunction(webView_->GetWebView(), kAdClickFunction, &CBLLAdvertiseUI::OnAdClick, this);
  return true;
}

void CBLLAdvertiseUI::SetUserId(const std::wstring& userId) {
  if (mgr_) mgr_->SetUserId(userId.c_str());
}

jsValue CBLLAdvertiseUI::OnAdClick(jsExecState es, void* param) {
  auto* self = static_cast<CBLLAdvertiseUI*>(param);
  const std::wstring origin = jsGetOrigin(es);
  if (!IsTrustedPageOrigin(origin)) {
    OutputDebugStringW(FormatW(kUntrustedClickLine, origin.c_str()).c_str());
    return jsUndefined();
  }
  if (self->advertiseUI_) self->advertiseUI_->OnAdClick(self);
  const std::wstring address = ArgText(es, 0);
  const std::wstring title = ArgText(es, 1);
  const std::wstring detail = ArgText(es, 2);
  if (!address.empty()) self->mgr_->OpenAd(address.c_str(), title.c_str(), detail.c_str());
  return jsUndefined();
}

void CBLLAdvertiseUI::OnAdStatus(const wchar_t* status) {
  if (!owner_.load()) return;
  statusPosts_.PostTask(0, 0, 0, false, [this, script = AdStatusScript(status ? status : L"")](unsigned, unsigned, long) {
    SendStatusScript(script);
    return 0;
  });
}

void CBLLAdvertiseUI::SendStatusScript(const std::wstring& script) {
  const HWND owner = owner_.load();
  if (!delivering_ || !owner || !IsWindow(owner)) return;
  CopyDataCmd record;
  record.code = kCopyDataAdStatus;
  record.script = script.c_str();
  SendCopyData(&record, owner);
}
