// The rows of the recorded-file list and what their controls do.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/filelist/CAdapterListFile.h"
#include "app/filelist/file_list_texts.h"
#include "app/filelist/listed_file_state.h"
#include "app/helpers/path_pieces.h"
#include "platform/kit/controls/listview/SItemPanel.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/win32/process/opener_outcome.h"
#include "platform/win32/process/pointer_state.h"
#include "platform/win32/process/shell_execute.h"
#include "platform/win32/process/show_commands.h"
#include "platform/win32/process/window_functions.h"
#include "platform/win32/shell/path_functions.h"
#include "uikit/controls/edit/SCtrlEditEx.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

using SOUI::EventArgs;
using SOUI::SWindow;

namespace {

constexpr wchar_t kNameField[] = L"txt_item_fileName";
constexpr wchar_t kDurationField[] = L"txt_item_duration";
constexpr wchar_t kSizeField[] = L"txt_item_size";
constexpr wchar_t kDateField[] = L"txt_item_date";
constexpr wchar_t kPlayButton[] = L"btn_file_play";
constexpr wchar_t kEditButton[] = L"btn_file_edit";
constexpr wchar_t kOperateButton[] = L"btn_file_operate";
constexpr wchar_t kEvenRowSkin[] = L"md_bg_lsv_item2";
constexpr wchar_t kOddRowSkin[] = L"md_bg_lsv_item";
constexpr wchar_t kOperateMenu[] = L"SMENU:menu_file_operate";
constexpr wchar_t kOpenVerb[] = L"open";
constexpr wchar_t kFileManager[] = L"Explorer.exe";
constexpr wchar_t kSelectArgument[] = L"/select,";
constexpr int kRenameIcon = 0;
constexpr int kShowInFolderIcon = 1;
constexpr int kDeleteIcon = 2;
constexpr size_t kOpenedPathLine = 1;

HWND TopWindow() { return CMgrDlgRecall::Instance()->GetTopHwnd(); }

size_t IndexOf(EventArgs* evt) { return static_cast<SWindow*>(evt->sender)->GetUserData(); }

void SetText(SWindow* row, const wchar_t* name, const std::wstring& text) {
  if (SWindow* field = row->FindChildByName(name)) field->SetWindowText(text);
}

void SetUserData(SWindow* row, const wchar_t* name, ULONG_PTR data) {
  if (SWindow* control = row->FindChildByName(name)) control->SetUserData(data);
}

}  // namespace

void CAdapterListFile::getView(int position, SOUI::SItemPanel* row, pugi::xml_node xmlTemplate) {
  if (row->GetChildrenCount() == 0) {
    row->CreateChildren(xmlTemplate);
    BindRow(row);
  }
  const size_t index = items_.size() - 1 - static_cast<size_t>(position);
  const FileListItem& item = items_[index];
  row->SetAttribute(L"skin", position % 2 == 0 ? kEvenRowSkin : kOddRowSkin);
  row->SetUserData(index);
  SetText(row, kDurationField, item.time);
  SetText(row, kSizeField, item.size);
  SetText(row, kDateField, item.date);
  SetUserData(row, kPlayButton, index);
  SetUserData(row, kEditButton, index);
  SetUserData(row, kOperateButton, reinterpret_cast<ULONG_PTR>(static_cast<SWindow*>(row)));

  auto* name = row->FindChildByName2<SOUI::SCtrlEditEx>(kNameField);
  if (!name) return;
  name->SetUserData(index);
  // Filling the row is not the user's doing: no edit-state event from here.
  name->GetEventSet()->setMutedState(true);
  name->SetEditState(item.renaming);
  if (item.renaming) {
    name->EnableWindow(TRUE, TRUE);
  } else {
    const std::wstring title = GetFileTitleOfPath(item.path, false);
    name->SetWindowText(title);
    name->SetToolTipText(title);
    name->EnableWindow(FALSE, TRUE);
  }
  name->GetEventSet()->setMutedState(false);
}

void CAdapterListFile::BindRow(SOUI::SItemPanel* row) {
  auto bind = [row](const wchar_t* control, int event, auto handler) {
    if (SWindow* w = row->FindChildByName(control)) w->GetEventSet()->subscribeEvent(event, handler);
  };
  bind(kPlayButton, SOUI::EventCmd::EventID, [this](EventArgs* e) { return OnPlay(e); });
  bind(kEditButton, SOUI::EventCmd::EventID, [this](EventArgs* e) { return OnEdit(e); });
  bind(kOperateButton, SOUI::EventCmd::EventID, [this](EventArgs* e) { return OnOperateMenu(e); });
  bind(kNameField, SOUI::SEvtEditStateChanged::EventID, [this](EventArgs* e) { return OnNameEditState(e); });
}

bool CAdapterListFile::OnPlay(EventArgs* evt) {
  const size_t index = IndexOf(evt);
  if (index >= items_.size() || !CheckItemFile(index)) return true;
  OpenItemFile(items_[index].path);
  return true;
}

// The recommendation opened from here comes with the online services.
bool CAdapterListFile::OnEdit(EventArgs*) {
  if (openRecommend_) openRecommend_();
  return true;
}

bool CAdapterListFile::OnOperateMenu(EventArgs* evt) {
  auto* button = static_cast<SWindow*>(evt->sender);
  auto* row = reinterpret_cast<SWindow*>(button->GetUserData());
  if (!row) return true;
  const size_t index = row->GetUserData();
  POINT at{};
  GetCursorPos(&at);
  SOUI::SMenuEx menu;
  if (!menu.LoadMenu(kOperateMenu)) return true;
  menu.AppendMenu(SOUI::MF_STRING, kCommandRename, kMenuRename, kRenameIcon);
  menu.AppendMenu(SOUI::MF_STRING, kCommandShowInFolder, kMenuShowInFolder, kShowInFolderIcon);
  menu.AppendMenu(SOUI::MF_STRING, kCommandDelete, kMenuDelete, kDeleteIcon);
  const UINT command = menu.TrackPopupMenu(SOUI::TPM_RETURNCMD, at.x, at.y, button->GetHostHwnd(), button->GetScale());
  if (command != 0) RunMenuCommand(static_cast<int>(command), index, row);
  return true;
}

void CAdapterListFile::RunMenuCommand(int command, size_t index, SWindow* row) {
  if (index >= items_.size()) return;
  // A row whose file is out of reach can still be taken off the list (its drive may be gone for
  // good); the confirmation then offers nothing to delete from disk.
  const bool offReachDelete =
      command == kCommandDelete && GetListedFileState(items_[index].path) == ListedFileState::kUnreachable;
  if (!offReachDelete && !CheckItemFile(index)) return;
  switch (command) {
    case kCommandRename:
      if (SWindow* name = row->FindChildByName(kNameField)) {
        items_[index].renaming = true;
        name->EnableWindow(TRUE, TRUE);
        name->SetFocus();  // the field starts editing with the focus
      }
      break;
    case kCommandShowInFolder: ShowItemInFolder(index); break;
    case kCommandDelete: DeleteItem(index, true); break;
    default: break;
  }
}

bool CAdapterListFile::OnNameEditState(EventArgs* evt) {
  const size_t index = IndexOf(evt);
  if (index >= items_.size()) return true;
  const bool editing = static_cast<SOUI::SEvtEditStateChanged*>(evt)->editing;
  if (!editing && items_[index].renaming) {
    const std::wstring typed = static_cast<SWindow*>(evt->sender)->GetWindowText();
    RenameItemFile(items_[index], typed);
  }
  // A failure's message ran a loop of its own: the row may be gone meanwhile.
  if (index >= items_.size()) return true;
  items_[index].renaming = editing;
  if (!editing) NotifyChanged();
  return true;
}

bool CAdapterListFile::CheckItemFile(size_t index) {
  if (index >= items_.size()) return false;
  const std::wstring path = items_[index].path;
  const ListedFileState state = GetListedFileState(path);
  if (state == ListedFileState::kPresent) return true;
  SOUI::SDlgTipChina box(kFileListBoxTitle, kFileMissingOk, L"");
  box.AddLine(kFileMissing).AddPathLine(path);
  box.DoModal(TopWindow());
  if (state == ListedFileState::kGone) RemovePath(path);
  return false;
}

bool CAdapterListFile::OpenItemFile(const std::wstring& path) {
  if (!PathFileExistsW(path.c_str())) return false;
  SHELLEXECUTEINFOW info{sizeof(SHELLEXECUTEINFOW), SEE_MASK_NOCLOSEPROCESS, TopWindow(), kOpenVerb, path.c_str(),
                         nullptr, nullptr, SW_SHOWNORMAL, nullptr, nullptr};
  OpenOnce(L"file:" + path, info, {kOpenFileFailed, path, kOpenFailedHint});
  return true;
}

void CAdapterListFile::ShowItemInFolder(size_t index) {
  if (index >= items_.size()) return;
  const std::vector<std::wstring> arguments{kSelectArgument + items_[index].path};
  SHELLEXECUTEINFOW info{sizeof(SHELLEXECUTEINFOW), SEE_MASK_NOCLOSEPROCESS, TopWindow(), kOpenVerb, kFileManager,
                         &arguments, nullptr, SW_SHOW, nullptr, nullptr};
  std::wstring folder = GetFolderOfPath(items_[index].path);
  if (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  OpenOnce(L"folder:" + items_[index].path, info, {kOpenFolderFailed, folder, kOpenFailedHint});
}

// The desktop's opener answers after the call: a failure it reports later is told then, unless the
// list is gone by that time.
void CAdapterListFile::OpenOnce(const std::wstring& what, SHELLEXECUTEINFOW& info, std::vector<std::wstring> lines) {
  if (!opening_.insert(what).second) return;
  if (!ShellExecuteExW(&info)) {
    opening_.erase(what);
    ShowFailure(lines, kOpenedPathLine);
    return;
  }
  WhenOpenerEnds(info.hProcess, [this, alive = std::weak_ptr<bool>(alive_), what, lines = std::move(lines)](bool failed) {
    if (alive.expired()) return;
    opening_.erase(what);
    if (failed) ShowFailure(lines, kOpenedPathLine);
  });
}

void CAdapterListFile::ShowFailure(const std::wstring& message) { ShowFailure(std::vector<std::wstring>{message}); }

void CAdapterListFile::ShowFailure(const std::vector<std::wstring>& lines, std::optional<size_t> pathLine) {
  if (reportFailure_) {
    reportFailure_(lines);
    return;
  }
  SOUI::SDlgTipChina box(kFileListBoxTitle, kFileListBoxOk, L"");
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == pathLine) box.AddPathLine(lines[i]);
    else box.AddLine(lines[i]);
  }
  box.DoModal(TopWindow());
}
