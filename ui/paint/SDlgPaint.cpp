#include "ui/paint/SDlgPaint.h"

#include "app/paths/app_folders.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "platform/win32/process/pointer_state.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/paint/SDlgPaintTool.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr DWORD kPaintStyle = WS_POPUP;
constexpr DWORD kPaintExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED;
// The menu opens at the cursor at the kit's own size, whatever the window's scale.
constexpr int kMenuScale = 100;

}  // namespace

SDlgPaint::SDlgPaint(SDlgPaintTool* tool) : SHostWnd(UIRES.LAYOUT.XML_PAINT), tool_(tool) {}

void SDlgPaint::CoverScreen() {
  if (!m_hWnd && !Create(nullptr, kPaintStyle, kPaintExStyle, 0, 0, 0, 0)) return;
  SendMessage(WM_INITDIALOG);
  ShowWindow(SW_HIDE);
  const auto [width, height] = GetPrimaryMonitorSize();
  MoveWindow(0, 0, width, height, TRUE);
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SDlgPaint::OnInitDialog() {
  CMgrDlgRecall::Instance()->AddWnd(m_hWnd);
  board_ = FindChildByName2<SPaintBoard>(L"pb_edit");
  if (!board_) return;
  board_->EnableHistory();
  board_->SetHistoryFolder(GetAppDataDir() + L"temp/");
}

void SDlgPaint::ClearBoard() {
  Clear();
  DeleteHistoryFiles();
}

void SDlgPaint::SetClickThrough(bool on) {
  if (on) ModifyStyleEx(0, WS_EX_TRANSPARENT);
  else ModifyStyleEx(WS_EX_TRANSPARENT, 0);
}

bool SDlgPaint::IsClickThrough() const { return (GetExStyle() & WS_EX_TRANSPARENT) != 0; }

void SDlgPaint::SaveHistorySnapshot() {
  if (board_) board_->SaveHistorySnapshot();
}

void SDlgPaint::DeleteHistoryFiles() {
  if (board_) board_->DeleteHistoryFiles();
}

void SDlgPaint::SetPenType(int type) {
  if (board_) board_->SetPenType(type);
}

int SDlgPaint::GetPenType() const { return board_ ? board_->GetPenType() : SPaintBoard::kPenNone; }

void SDlgPaint::SetPenWidth(int width) {
  if (board_) board_->SetPenWidth(width);
}

int SDlgPaint::GetPenWidth() const { return board_ ? board_->GetPenWidth() : 0; }

void SDlgPaint::SetPenColor(COLORREF color) {
  if (board_) board_->SetPenColor(color);
}

COLORREF SDlgPaint::GetPenColor() const { return board_ ? board_->GetPenColor() : 0; }

void SDlgPaint::Clear() {
  if (board_) board_->Clear();
}

void SDlgPaint::Undo() {
  if (board_) board_->Undo();
}

void SDlgPaint::ShowMenu() {
  SMenuEx menu;
  if (!menu.LoadMenu(UIRES.SMENU.menu_paint)) return;
  menu.AppendMenu(MF_STRING, kCommandExitBoard, L"退出画板");
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, cursor.x, cursor.y, m_hWnd, kMenuScale);
}

BOOL SDlgPaint::OnDialogKey(UINT vk) {
  if (vk != VK_ESCAPE) return FALSE;
  if (board_ && board_->EndText()) return TRUE;
  if (tool_) tool_->HideBoard();
  return TRUE;
}

BOOL SDlgPaint::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                     DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      result = TRUE;
      return TRUE;
    case WM_CLOSE:
      CMgrDlgRecall::Instance()->RemoveWnd(m_hWnd);
      DestroyWindow();
      result = 0;
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) break;
      if (LOWORD(wParam) == kCommandExitBoard && tool_) tool_->HideBoard();
      result = 0;
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      ShowWindow(SW_HIDE);
      result = 0;
      return TRUE;
    case WM_SHOWWINDOW:
      if (!wParam && tool_) tool_->EndPopup();
      break;
    case WM_RBUTTONUP:
      ShowMenu();
      result = 0;
      return TRUE;
    default: break;
  }
  return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI
