// The rows of the watermark list and their menu.
#include "app/helpers/path_pieces.h"
#include "dialogs/watermark/CAdapterListWtmrk.h"
#include "dialogs/watermark/SDlgEditWtmrks.h"
#include "dialogs/watermark/SDlgOptionWtmrk.h"
#include "dialogs/watermark/wtmrk_kinds.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcImg.h"
#include "engine/sources/IRecText.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_factory.h"
#include "platform/kit/controls/listview/SItemPanel.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/win32/process/pointer_state.h"
#include "uikit/registry/CMgrDlgRecall.h"

using SOUI::EventArgs;
using SOUI::SWindow;

namespace {

constexpr wchar_t kIconField[] = L"icon_wtmrk";
constexpr wchar_t kNameField[] = L"txt_wtmrk_name";
constexpr wchar_t kOperateButton[] = L"btn_operate";
constexpr wchar_t kRowMenu[] = L"SMENUEX:menu_empty";
constexpr wchar_t kMenuEdit[] = L"编辑";
constexpr wchar_t kMenuDelete[] = L"删除";

const wchar_t* IconSkinOf(int kind) {
  switch (kind) {
    case WtmrkImage: return L"owd_icon_image";
    case WtmrkTime: return L"owd_icon_time";
    default: return L"owd_icon_text";
  }
}

}  // namespace

void CAdapterListWtmrk::getView(int position, SOUI::SItemPanel* row, pugi::xml_node xmlTemplate) {
  if (row->GetChildrenCount() == 0) {
    row->CreateChildren(xmlTemplate);
    if (SWindow* button = row->FindChildByName(kOperateButton))
      button->GetEventSet()->subscribeEvent(SOUI::EventCmd::EventID, [this](EventArgs* e) { return OnItemMenu(e); });
  }
  if (SWindow* button = row->FindChildByName(kOperateButton)) button->SetUserData(static_cast<ULONG_PTR>(position));
  const int kind = GetItemKind(position);
  std::wstring text = GetItemText(position);
  if (kind == WtmrkImage) text = GetFileTitleOfPath(text, false);
  else if (kind == WtmrkTime) text = WtmrkTimeFormats::DisplayOfFormat(text);
  if (SWindow* name = row->FindChildByName(kNameField)) {
    name->SetWindowText(text);
    name->SetToolTipText(text);
  }
  if (SWindow* icon = row->FindChildByName(kIconField)) icon->SetAttribute(L"skin", IconSkinOf(kind));
}

bool CAdapterListWtmrk::OnItemMenu(EventArgs* evt) {
  auto* button = static_cast<SWindow*>(evt->sender);
  const int index = static_cast<int>(button->GetUserData());
  if (index < 0 || index >= GetWtmrkCount()) return true;
  POINT at{};
  GetCursorPos(&at);
  SOUI::SMenuEx menu;
  if (!menu.LoadMenu(kRowMenu)) return true;
  menu.AppendMenu(SOUI::MF_STRING, kCommandEdit, kMenuEdit);
  menu.AppendMenu(SOUI::MF_STRING, kCommandDelete, kMenuDelete);
  const UINT command = menu.TrackPopupMenu(SOUI::TPM_RETURNCMD, at.x, at.y, button->GetHostHwnd(), button->GetScale());
  if (command != 0) RunItemCommand(static_cast<int>(command), index);
  return true;
}

void CAdapterListWtmrk::RunItemCommand(int command, int index) {
  if (!previewTask_ || index < 0 || index >= GetWtmrkCount()) return;
  const std::string name = wtmrkMemos_.GetFirstKey(static_cast<size_t>(index));
  if (command == kCommandEdit) {
    EditWtmrk(index);
  } else if (command == kCommandDelete) {
    previewTask_->DetachSource(name, true);
    EraseWtmrk(index);
    notifyDataSetChanged();
  } else {
    return;
  }
  if (ownerDialog_) ownerDialog_->UpdatePage();
}

void CAdapterListWtmrk::EditWtmrk(int index) {
  const std::string name = wtmrkMemos_.GetFirstKey(static_cast<size_t>(index));
  IRecSrc* source = previewTask_->GetSource(name);
  if (!source) return;
  previewTask_->SetSelected(name, true);
  const int kind = GetItemKind(index);
  SOUI::SDlgEditWtmrks editor;
  editor.SetKind(static_cast<WtmrkKind>(kind));
  editor.SetContent(GetItemText(index));
  editor.SetEditMode(true);
  if (editor.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()) != SOUI::SDlgEditWtmrks::kSaved) return;
  int memoType = MemoText;
  if (auto* text = dynamic_cast<IRecText*>(source); text && kind != WtmrkImage) {
    text->SetFont(WideToUtf8Str(editor.GetFontString()).c_str());
    text->SetColor(static_cast<int>(editor.GetColor()));
    if (kind == WtmrkTime) text->SetTimeFormat(WideToUtf8Str(editor.GetContent()).c_str(), true);
    else text->SetText(WideToUtf8Str(editor.GetContent()).c_str());
  } else if (auto* image = dynamic_cast<IRecSrcImg*>(source); image && kind == WtmrkImage) {
    image->SetFile(WideToUtf8Str(editor.GetContent()));
    memoType = MemoImg;
  } else {
    return;
  }
  std::shared_ptr<IMemoRec> memo = GetMemoFactory().CreateMemo(previewTask_, source, memoType);
  if (memo) wtmrkMemos_.Set(name, memo);
  notifyDataSetChanged();
}
