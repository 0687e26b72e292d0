#include "ui/paint/SDlgPaintTool.h"

#include <iterator>

#include "engine/canvas/CObsVideoHelper.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/host/kept_host.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/paint/SDlgSelectColors.h"
#include "ui/paint/SDlgSelectSize.h"
#include "ui/paint/paint_tool_rules.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr DWORD kToolStyle = WS_POPUP;
constexpr DWORD kToolExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED;
// The shape buttons by pen type.
constexpr const wchar_t* kShapeNames[] = {L"btn_rectangle", L"btn_circle", L"btn_line",
                                          L"btn_arrow",     L"btn_free",   L"btn_text"};

int ShapeOf(const std::wstring& name) {
  for (int type = 0; type < static_cast<int>(std::size(kShapeNames)); ++type)
    if (name == kShapeNames[type]) return type;
  return SPaintBoard::kPenNone;
}

}  // namespace

SDlgPaintTool::SDlgPaintTool() : SDlgBaseWnd(UIRES.LAYOUT.XML_TOOL), paint_(std::make_unique<SDlgPaint>(this)) {
  paint_->CoverScreen();
}

SDlgPaintTool::~SDlgPaintTool() { CloseTool(); }

HWND SDlgPaintTool::Create() {
  if (m_hWnd) return m_hWnd;
  const HWND owner = paint_ ? paint_->m_hWnd : nullptr;
  if (!SHostWnd::Create(owner, kToolStyle, kToolExStyle, 0, 0, 0, 0)) return nullptr;
  SendMessage(WM_INITDIALOG);
  ShowWindow(SW_HIDE);
  const CRect rc = GetWindowRect();
  const int monitorHeight = GetPrimaryMonitorSize().second;
  SetWindowPos(nullptr, rc.left, monitorHeight - 2 * rc.Height(), rc.Width(), rc.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return m_hWnd;
}

void SDlgPaintTool::ShowBoard(bool show) {
  if (!show) {
    HideBoard();
    return;
  }
  // The drawing window owns the tool bar: shown first, a window manager knows it as the tool bar's
  // owner when the bar comes, and keeps the bar above it.
  if (paint_) paint_->ShowWindow(SW_SHOW);
  ShowWindow(SW_SHOW);
  if (paint_) paint_->SaveHistorySnapshot();
}

void SDlgPaintTool::ShowBoardEx(bool show, bool clear) {
  ShowBoard(show);
  if (clear && paint_) paint_->ClearBoard();
}

void SDlgPaintTool::HideBoard() {
  ShowWindow(SW_HIDE);
  if (!paint_) return;
  paint_->DeleteHistoryFiles();
  paint_->ShowWindow(SW_HIDE);
}

void SDlgPaintTool::MoveBoard(int left, int top, int right, int bottom) {
  if (paint_) paint_->MoveWindow(left, top, right - left, bottom - top, TRUE);
}

bool SDlgPaintTool::IsBoardShown() const {
  return (paint_ && paint_->IsWindowVisible()) || (m_hWnd && IsWindowVisible());
}

void SDlgPaintTool::SetSizeIndex(int index) {
  sizeIndex_ = index;
  PaintSize size{};
  if (paint_ && PaintSizeFor(index, &size)) {
    // The board's text height follows its pen width, as the size table has it.
    paint_->SetPenWidth(size.penWidth);
  }
  UpdateState();
}

void SDlgPaintTool::UpdateState() {
  const int penType = paint_ ? paint_->GetPenType() : SPaintBoard::kPenNone;
  for (SWindow* shape : shapes_)
    if (shape) shape->SetCheck(shape->GetID() == penType);
  const std::wstring skin = SizeButtonSkin(penType == SPaintBoard::kPenText, sizeIndex_);
  if (setSize_ && !skin.empty()) setSize_->SetAttribute(L"skin", skin);
  if (colorSel_ && paint_) {
    colorSel_->GetStyle().crBkgnd = paint_->GetPenColor();
    colorSel_->Invalidate();
  }
  if (transparent_) transparent_->SetCheck(paint_ && paint_->IsClickThrough());
}

void SDlgPaintTool::CloseTool() {
  EndPopup();
  if (m_hWnd) {
    CMgrDlgRecall::Instance()->RemoveWnd(m_hWnd);
    DestroyWindow();
  }
  if (paint_ && paint_->m_hWnd) paint_->DestroyWindow();
  paint_.reset();
}

void SDlgPaintTool::EndPopup() {
  if (!popup_) return;
  popup_->EndDialog(SDlgHoverBase::kClosedOutside);
  // Its loop returns only once whatever hid the bar is done, which may run a loop of its own.
  if (popup_->m_hWnd) popup_->ShowWindow(SW_HIDE);
}

void SDlgPaintTool::RunPopup(SDlgHoverBase& popup) {
  popup_ = &popup;
  // A click on the bar (its button would open the popup again) or on the board only closes it.
  popup.SetWindowsThatOnlyClose({GetNativeWidget(), paint_ ? paint_->GetNativeWidget() : nullptr});
  // The popup has the keyboard and no owner to give it back to: the bar takes it as the popup
  // closes, so that the next Esc hides the board, however soon it comes.
  popup.SetKeyboardHeir(m_hWnd);
  popup.DoModal(nullptr);
  popup_ = nullptr;
  if (m_hWnd && IsWindowVisible()) SetForegroundWindow();
}

void SDlgPaintTool::OnInitDialog() {
  colorSel_ = FindChildByName(L"win_colorSel");
  setSize_ = FindChildByName(L"btn_set_size");
  transparent_ = FindChildByName(L"btn_transparent");
  for (int type = 0; type < static_cast<int>(std::size(kShapeNames)); ++type) {
    shapes_[type] = FindChildByName(kShapeNames[type]);
    if (shapes_[type]) shapes_[type]->SetID(type);
  }
  if (paint_) paint_->SetPenType(SPaintBoard::kPenFree);
  UpdateState();
  initialised_ = 1;
}

void SDlgPaintTool::SetClickThrough() {
  if (!paint_) return;
  paint_->SetClickThrough(true);
  paint_->SetPenType(SPaintBoard::kPenNone);
}

void SDlgPaintTool::ChooseShape(int penType) {
  if (!paint_) return;
  paint_->SetClickThrough(false);
  paint_->SetPenType(penType);
}

BOOL SDlgPaintTool::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                         DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      break;
    case WM_SHOWWINDOW:
      if (!wParam) EndPopup();
      break;
    case WM_CLOSE:
      CloseTool();
      result = 0;
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      HideBoard();
      result = 0;
      return TRUE;
    default: break;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgPaintTool::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID || !paint_) return SDlgBaseWnd::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == L"btn_hide") {
    HideBoard();
    return TRUE;
  }
  if (name == L"btn_clean") {
    paint_->Clear();
  } else if (name == L"btn_back") {
    paint_->Undo();
  } else if (name == L"win_colorSel") {
    SDlgSelectColors colors(this);
    RunPopup(colors);
  } else if (name == L"btn_set_size") {
    SDlgSelectSize sizes(this);
    RunPopup(sizes);
  } else if (name == L"btn_transparent") {
    SetClickThrough();
  } else if (const int shape = ShapeOf(name); shape != SPaintBoard::kPenNone) {
    ChooseShape(shape);
  } else {
    return SDlgBaseWnd::_HandleEvent(evt);
  }
  UpdateState();
  return TRUE;
}

}  // namespace SOUI

namespace {
SOUI::KeptHost<SOUI::SDlgPaintTool> g_paintTool;
}  // namespace

SOUI::SDlgPaintTool* GetPaintToolDlg() {
  return g_paintTool.Get();
}

SOUI::SDlgPaintTool* FindPaintToolDlg() { return g_paintTool.Existing(); }

void DeletePaintToolDlg() { g_paintTool.Delete(); }
