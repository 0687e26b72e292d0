#include "dialogs/region/SDlgOptionCrop.h"

#include <string>

#include "dialogs/region/crop_geometry.h"
#include "dialogs/region/crop_presets.h"
#include "dialogs/region/crop_work_area.h"
#include "dialogs/region/still_picture.h"
#include "engine/enum/monitor_enum.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/task/IRecTask.h"
#include "foundation/screen/kit_bitmaps.h"
#include "modes/builders/task_sources.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "ui/magnifier/SCtrlMagnifier.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/selectrect/SCtrlSelectRectagle.h"
#include "uikit/host/window_dpi.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {
namespace {

constexpr wchar_t kLockedClass[] = L"ocd_cls_btn_uniform_scale_lock";
constexpr wchar_t kUnlockedClass[] = L"ocd_cls_btn_uniform_scale_unlock";

bool IsEmptyCrop(const SourceCrop& crop) {
  return crop.left == 0 && crop.top == 0 && crop.right == 0 && crop.bottom == 0;
}

RECT InitialSelection(IRecTask* task, IRecSrcMonitor* monitor, int index) {
  const RECT m = CropMonitorInDialog(index);
  SourceCrop crop = task && monitor ? task->GetSourceCrop(monitor->GetName()) : SourceCrop{};
  if (IsEmptyCrop(crop)) {
    const int sideMargin = (m.right - m.left) / 5;
    const int topMargin = (m.bottom - m.top) / 5;
    crop = SourceCrop{sideMargin, topMargin, sideMargin, topMargin};
  }
  return RECT{m.left + crop.left, m.top + crop.top, m.right - crop.right, m.bottom - crop.bottom};
}

// The user's own edits only: the program's writes into a control raise nothing.
void Mute(SWindow* control, bool muted) {
  if (control) control->GetEventSet()->setMutedState(muted);
}

}  // namespace

SDlgOptionCrop::SDlgOptionCrop(IRecTask* task) : SDlgBase(UIRES.LAYOUT.XML_MONITORDROP), task_(task) {
  TakeScreens();
  monitor_ = GetTaskMonitorSource(task);
  monitorIndex_ = monitor_ ? monitor_->GetMonitor() : 0;
  selection_ = InitialSelection(task_, monitor_, monitorIndex_);
}

SDlgOptionCrop::SDlgOptionCrop(int monitorIndex, const RECT& screenRegion)
    : SDlgBase(UIRES.LAYOUT.XML_MONITORDROP), task_(nullptr), monitorIndex_(monitorIndex) {
  TakeScreens();
  const RECT& origin = GetCropBounds();
  selection_ = RECT{screenRegion.left - origin.left, screenRegion.top - origin.top, screenRegion.right - origin.left,
                    screenRegion.bottom - origin.top};
}

void SDlgOptionCrop::TakeScreens() {
  SetUseMaskFlag(false);
  // An input catcher over the monitors: the program's tool windows stay above it.
  SetOpenAboveToolWindows(false);
  GetCropPresets();
  RefillCropMonitors(ParseObsMonitorList(nullptr));
  picture_ = TakeStillPicture(GetCropBounds());
}

SDlgOptionCrop::~SDlgOptionCrop() { magnifier_.Close(); }

RECT SDlgOptionCrop::GetCropRect() const {
  const RECT m = CropMonitorInDialog(monitorIndex_);
  return RECT{selection_.left - m.left, selection_.top - m.top, selection_.right - m.left, selection_.bottom - m.top};
}

RECT SDlgOptionCrop::GetScreenRect() const {
  const RECT origin = CropMonitorOnScreen(monitorIndex_);
  RECT rc = GetCropRect();
  rc.left += origin.left;
  rc.right += origin.left;
  rc.top += origin.top;
  rc.bottom += origin.top;
  return rc;
}

void SDlgOptionCrop::OnInitDialog() {
  selector_ = FindChildByName2<SCtrlSelectRectagle>(L"cut_cropMonitor");
  toolBar_ = FindChildByName(L"win_setting");
  presets_ = FindChildByName(L"custom");
  widthBox_ = FindChildByName(L"width");
  heightBox_ = FindChildByName(L"height");
  lockButton_ = FindChildByName(L"btn_uniform_scale");
  if (lockButton_) {
    lockButton_->SetCheck(false);
    lockButton_->SetAttribute(L"class", kUnlockedClass);
  }

  SetBypassWindowManager(true, true);
  CoverTheMonitors();
  const RECT& bounds = GetCropBounds();

  if (selector_) {
    selector_->areas.clear();
    for (const auto& [index, rc] : GetCropMonitorsInDialog()) selector_->areas[index] = CRect(rc);
    selector_->currentAreaKey = monitorIndex_;
    if (picture_) selector_->SetBackdrop(CreateSouiBitmapFromGdip(picture_.get()));
  }

  magnifier_.SetPictureSource(StillPictureSource(picture_, POINT{bounds.left, bounds.top}));
  if (magnifier_.Create(m_hWnd)) magnifier_.SetBypassWindowManager(true, false);

  UpdateLayout();
  ApplySelection(selection_, 0);
}

void SDlgOptionCrop::CoverTheMonitors() {
  const RECT& bounds = GetCropBounds();
  SetWindowPos(nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int SDlgOptionCrop::OnDpiChanged(WORD scale, const RECT*) {
  if (scale == GetScale()) return 0;
  SetScale(scale);
  CoverTheMonitors();
  // The tool bar has its new size: it goes beside the selection again.
  ApplySelection(selection_, 0);
  return 0;
}

void SDlgOptionCrop::ApplySelection(const RECT& rect, int edges) {
  if (selector_) {
    RECT accepted{};
    selector_->AdjustSelRect(&accepted, edges, true, rect);
    selection_ = accepted;
    monitorIndex_ = selector_->currentAreaKey;
  } else {
    selection_ = rect;
  }
  PlaceToolBar();
  ShowSize();
}

void SDlgOptionCrop::PlaceToolBar() {
  if (!toolBar_) return;
  const CRect bar = toolBar_->GetWindowRect();
  const int monitor = CropToolBarMonitor(selection_, GetCropMonitorsInDialog(), monitorIndex_);
  const POINT at = PlaceCropToolBar(selection_, SIZE{bar.Width(), bar.Height()}, CropMonitorInDialog(monitor),
                                    GetDpiPercentForWindow(m_hWnd));
  toolBar_->SetAttribute(L"pos", std::to_wstring(at.x) + L"px," + std::to_wstring(at.y) + L"px");
  // At once, not at the next turn of the loop: a click that follows goes where the bar is now.
  UpdateLayout();
}

void SDlgOptionCrop::ShowSize() {
  const int width = selection_.right - selection_.left;
  const int height = selection_.bottom - selection_.top;
  for (auto [box, value] : {std::pair{widthBox_, width}, std::pair{heightBox_, height}}) {
    if (!box) continue;
    Mute(box, true);
    box->SetWindowText(std::to_wstring(value));  // the caret goes to the end
    Mute(box, false);
  }
  auto* presets = dynamic_cast<SComboBoxEx*>(presets_);
  if (!presets) return;
  Mute(presets, true);
  if (presets->GetCount() == 0) {
    for (const auto& [key, text] : GetCropPresets()) presets->InsertItem(presets->GetCount(), text, -1, key);
  }
  const int key = CropPresetKey(width, height);
  int chosen = 0;
  for (int i = 0; i < presets->GetCount(); ++i) {
    if (static_cast<int>(presets->GetItemData(i)) == key) chosen = i;
  }
  presets->SetCurSel(chosen);
  Mute(presets, false);
}

void SDlgOptionCrop::OnSizeEdited(SWindow* box) {
  if (!widthBox_ || !heightBox_ || !box) return;
  const bool widthEdited = box == widthBox_;
  const int value = ReadCropSizeText(box->GetWindowText());
  RECT rect = ResizeCropSelection(selection_, widthEdited, value, CropBoundsInDialog());
  const int edge = widthEdited ? selrect::kHitRight : selrect::kHitBottom;
  if (selector_ && lockButton_ && lockButton_->IsChecked()) selector_->AdjustSelRect(&rect, edge, false, rect);
  ApplySelection(rect, edge);
}

void SDlgOptionCrop::OnPresetChosen(int key) {
  if (key == kCropPresetCustom) return;
  if (key == kCropPresetWorkArea) {
    FitToWorkArea();
    return;
  }
  RECT rect = selection_;
  rect.right = rect.left + CropPresetWidth(key);
  rect.bottom = rect.top + CropPresetHeight(key);
  if (selector_) selector_->SetKeepRatio(lockButton_ && lockButton_->IsChecked(), rect);
  ApplySelection(rect, 0);
}

void SDlgOptionCrop::FitToWorkArea() {
  const RECT& bounds = GetCropBounds();
  const RECT onScreen{selection_.left + bounds.left, selection_.top + bounds.top, selection_.right + bounds.left,
                      selection_.bottom + bounds.top};
  RECT rect = selection_;
  if (RECT w{}; FindWorkAreaHolding(onScreen, &w))
    rect = RECT{w.left - bounds.left, w.top - bounds.top, w.right - bounds.left, w.bottom - bounds.top};
  if (selector_) selector_->SetKeepRatio(true, rect);
  ApplySelection(rect, 0);
}

void SDlgOptionCrop::ToggleAspectLock() {
  if (!lockButton_) return;
  const bool locked = !lockButton_->IsChecked();
  lockButton_->SetCheck(locked);
  lockButton_->SetAttribute(L"class", locked ? kLockedClass : kUnlockedClass);
  if (selector_) selector_->SetKeepRatio(locked, selection_);
}

void SDlgOptionCrop::OnConfirm() {
  if (selector_) {
    selection_ = selector_->GetSelRect();
    monitorIndex_ = selector_->currentAreaKey;
  }
  EndDialog(kConfirmed);
}

int SDlgOptionCrop::CloseByRecall() {
  EndDialog(kDlgClosedByRecall);
  return kDlgClosedByRecall;
}

BOOL SDlgOptionCrop::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                          DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      break;
    case WM_CLOSE:
      EndDialog(kCancelled);
      result = 0;
      return TRUE;
    case WM_MOUSEMOVE:
      if (SCtrlMagnifier* lens = magnifier_.GetMagnifier(); lens && magnifier_.m_hWnd && ::IsWindow(magnifier_.m_hWnd)) {
        // Shown before the dialog, the magnifier would stay under it.
        if (!magnifierRaised_) {
          magnifier_.SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
          magnifierRaised_ = true;
        }
        magnifier_.PostMessage(WM_MAGNIFIER_UPDATE);
      }
      break;
    default:
      break;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgOptionCrop::_HandleEvent(EventArgs* evt) {
  const std::wstring& name = evt->nameFrom;
  switch (evt->GetEventID()) {
    case EventCmd::EventID:
      if (name == L"btn_close") EndDialog(kCancelled);
      else if (name == L"custom_ok") OnConfirm();
      else if (name == L"btn_uniform_scale") ToggleAspectLock();
      else break;
      return TRUE;
    case EventRENotify::EventID:
      if ((name == L"width" || name == L"height") && static_cast<EventRENotify*>(evt)->iNotify == kEnChange) {
        OnSizeEdited(name == L"width" ? widthBox_ : heightBox_);
        return TRUE;
      }
      break;
    case EventCBSelChange::EventID:
      if (name == L"custom") {
        if (auto* presets = dynamic_cast<SComboBoxEx*>(presets_); presets && presets->GetCurSel() >= 0)
          OnPresetChosen(static_cast<int>(presets->GetItemData(presets->GetCurSel())));
        return TRUE;
      }
      break;
    case SEvtSelectRectagle::EventID:
      if (name == L"cut_cropMonitor") {
        const auto* changed = static_cast<SEvtSelectRectagle*>(evt);
        ApplySelection(RECT{changed->left, changed->top, changed->left + changed->width, changed->top + changed->height},
                       0);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return SDlgBase::_HandleEvent(evt);
}

}  // namespace SOUI
