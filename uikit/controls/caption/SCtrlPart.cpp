#include "uikit/controls/caption/SCtrlPart.h"

#include <algorithm>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/res/SResProviderMgr.h"

namespace SOUI {
namespace {

constexpr wchar_t kDefaultSrcType[] = L"LAYOUT";

bool IsRoutedToHandler(UINT msg) {
  return msg == WM_COPYDATA || msg == WM_COMMAND || msg == WM_TIMER || msg == WM_INITDIALOG || msg >= WM_USER;
}

}  // namespace

HRESULT SCtrlPart::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (EqualNoCase(name, L"src")) {
    HRESULT hr = LoadSrc(value);
    if (hr != E_NOTIMPL) return hr;
  }
  return SCaptionEx::SetAttribute(name, value, loading);
}

HRESULT SCtrlPart::LoadSrc(const SStringW& value) {
  if (value.empty()) return S_OK;
  DestroySrcChildren();
  src_ = value;
  const auto [type, name] = SplitResName(value);
  pugi::xml_document doc;
  SResProviderMgr* res = SResProviderMgr::Current();
  if (res && res->LoadXmlDocByName(doc, type.empty() ? SStringW(kDefaultSrcType) : type, name)) {
    const int before = GetChildrenCount();
    CreateChildren(doc.child("include"));
    for (int i = before; i < GetChildrenCount(); ++i) srcChildren_.push_back(GetChild(i));
  }
  return E_NOTIMPL;
}

void SCtrlPart::DestroySrcChildren() {
  // A later "src" replaces all of the earlier layout, not only its first window.
  for (int i = GetChildrenCount() - 1; i >= 0; --i) {
    SWindow* child = GetChild(i);
    if (std::find(srcChildren_.begin(), srcChildren_.end(), child) != srcChildren_.end()) DestroyChild(child);
  }
  srcChildren_.clear();
}

void SCtrlPart::SetHandler(ISCtrlPartHandler* handler) {
  handler_ = handler;
  SSendMessage(WM_INITDIALOG, 0, 0);
}

LRESULT SCtrlPart::RouteToHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COPYDATA: handler_->OnCopyData(wParam, lParam); return 0;
    case WM_COMMAND: handler_->OnCommand(HIWORD(wParam), LOWORD(wParam), lParam); return 0;
    case WM_TIMER: handler_->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;
    case WM_INITDIALOG: handler_->OnInitDialog(); return 0;
    default: return handler_->OnMessage(msg, wParam, lParam);
  }
}

BOOL SCtrlPart::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (!IsRoutedToHandler(msg) || !handler_) return SCaptionEx::ProcessSwndMessage(msg, wParam, lParam, result);
  SetMsgHandled(FALSE);
  result = RouteToHandler(msg, wParam, lParam);
  if (IsMsgHandled()) return TRUE;
  // The handler's result stands unless the kit handles the message and gives its own.
  LRESULT kitResult = 0;
  if (!SCaptionEx::ProcessSwndMessage(msg, wParam, lParam, kitResult)) return FALSE;
  result = kitResult;
  return TRUE;
}

void RegisterCaptionExAndPart(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SCaptionEx>();
  mgr->TplRegisterFactory<SCtrlPart>();
}

}  // namespace SOUI
