#include <string>

#include "engine/enum/window_enum.h"
#include "engine/sources/IRecSrcWindow.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/task_sources.h"
#include "platform/win32/process/window_functions.h"
#include "ui/mainwnd/SViewMain.h"
#include "uikit/controls/wndicon/SCtrlWndicon.h"

namespace SOUI {
namespace {

constexpr int kWindowModeType = 1;
constexpr UINT kWindowRowPeriodMs = 1000;
constexpr wchar_t kIconOk[] = L"cls_icon_window_ok";
constexpr wchar_t kIconNo[] = L"cls_icon_window_no";
constexpr wchar_t kNameOk[] = L"cls_txt_window_name_ok";
constexpr wchar_t kNameNo[] = L"cls_txt_window_name_no";
constexpr wchar_t kWindowLost[] = L"窗口异常";

}  // namespace

void SViewMain::OnTimer(IModeBuilder* builder) {
  IRecSrcWindow* source =
      builder && builder->GetModeType() == kWindowModeType ? GetTaskWindowSource(builder->GetRecTask()) : nullptr;
  if (!source) {
    KillTimer(kWindowRowTimerId);
    if (windowRow_) windowRow_->SetVisible(FALSE, TRUE);
    return;
  }
  const std::wstring title = Utf8ToWideStr(source->GetWindowTitle());
  const HWND window = FindSourceWindow(source);
  // A minimised or hidden window gives the recording nothing new to show.
  const bool capturable = window && ::IsWindowVisible(window) && !::IsIconic(window);
  if (auto* icon = dynamic_cast<SCtrlWndicon*>(iconWindow_)) {
    icon->SetHwnd(capturable ? window : nullptr);
    icon->SetAttribute(L"class", capturable ? kIconOk : kIconNo);
    // The error picture of the other class goes with it.
    if (capturable) icon->SetAttribute(L"skin", L"");
    icon->Invalidate();
  }
  if (txtWindowName_) {
    const std::wstring text = capturable ? title : title + kWindowLost;
    txtWindowName_->SetAttribute(L"class", capturable ? kNameOk : kNameNo);
    txtWindowName_->SetWindowText(text);
    txtWindowName_->SetToolTipText(text);
    txtWindowName_->Invalidate();
  }
  if (windowRow_) windowRow_->SetVisible(TRUE, TRUE);
  SetTimer(kWindowRowTimerId, kWindowRowPeriodMs);
}

}  // namespace SOUI
