#include "app/filelist/CAdapterListFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "app/filelist/file_list_texts.h"
#include "app/filelist/file_rename.h"
#include "app/filelist/listed_file_state.h"
#include "app/helpers/path_pieces.h"
#include "app/helpers/text_conversions.h"
#include "app/paths/app_data_files.h"
#include "app/paths/data_file_read.h"
#include "app/paths/data_file_write.h"
#include "platform/kit/window/SWindow.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"
#include "platform/win32/shell/path_functions.h"

namespace {

constexpr char kContentElement[] = "content";
constexpr char kItemElement[] = "item";
constexpr char kPathAttribute[] = "path";
constexpr char kTimeAttribute[] = "time";
constexpr char kDateAttribute[] = "date";
constexpr char kSizeAttribute[] = "size";
constexpr char kDurationAttribute[] = "duration";
constexpr char kIndent[] = "\t";
// Where the failure messages name their file.
constexpr size_t kDeleteFailedPathLine = 2;
constexpr size_t kListWriteFailedPathLine = 1;

std::wstring TextOf(const pugi::xml_node& item, const char* name) {
  return Utf8StringToWide(item.attribute(name).as_string());
}

// A path keeps its bytes, UTF-8 or not: the entry names the file on disk, not a U+FFFD spelling of
// it that may name another.
std::wstring PathOf(const pugi::xml_node& item) { return WideFromNative(item.attribute(kPathAttribute).as_string()); }

std::wstring ReasonOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED: return kReasonReadOnly;
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY: return kReasonInUse;
    default: return kReasonErrorCode + std::to_wstring(error);
  }
}

}  // namespace

CAdapterListFile::CAdapterListFile() : CAdapterListFile(GetFileListDataPath()) {}

CAdapterListFile::CAdapterListFile(std::wstring dataPath) : dataPath_(std::move(dataPath)) { Load(); }

CAdapterListFile::~CAdapterListFile() { Save(); }

void CAdapterListFile::Load() {
  pugi::xml_document doc;
  const DataFileState state = ReadDataFile(dataPath_, doc, L"recorded-file list");
  if (state == DataFileState::kMissing) return;
  for (pugi::xml_node node : doc.child(kContentElement).children(kItemElement)) {
    FileListItem item;
    item.path = PathOf(node);
    item.time = TextOf(node, kTimeAttribute);
    item.date = TextOf(node, kDateAttribute);
    item.size = TextOf(node, kSizeAttribute);
    // The file holds 32 bits: a larger number reads as the largest it can hold, which is then
    // written back as it was read (cut to its low bits, it would come back as another duration).
    item.duration = node.attribute(kDurationAttribute).as_uint(0);
    // A drive not mounted now must not cost its entries for good.
    if (GetListedFileState(item.path) != ListedFileState::kGone) items_.push_back(std::move(item));
  }
  // The damaged copy is kept by now: what could be read replaces the damaged file at once.
  if (state == DataFileState::kDamaged) Save();
}

bool CAdapterListFile::Save() const {
  pugi::xml_document doc;
  pugi::xml_node content = doc.append_child(kContentElement);
  // Only what an entry holds is written: an entry read without texts (from a list another program
  // made) is written back no larger than it was read, so a list that loaded loads again.
  const auto put = [](pugi::xml_node node, const char* name, const std::wstring& text) {
    if (!text.empty()) node.append_attribute(name) = WideToUtf8(text).c_str();
  };
  for (const FileListItem& item : items_) {
    pugi::xml_node node = content.append_child(kItemElement);
    put(node, kPathAttribute, item.path);
    put(node, kTimeAttribute, item.time);
    put(node, kDateAttribute, item.date);
    put(node, kSizeAttribute, item.size);
    // An entry the program made has its time text, and keeps the whole layout whatever it lasted.
    if (item.duration != 0 || !item.time.empty())
      node.append_attribute(kDurationAttribute) = static_cast<unsigned int>(item.duration);
  }
  std::ostringstream bytes;
  doc.save(bytes, kIndent, pugi::format_default, pugi::encoding_utf8);
  std::string text = std::move(bytes).str();
  // A list near the reader's bound goes without the layout's indentation and line breaks: one
  // that was read whole still fits. Past the bound even so, the write is refused and the file on
  // disk stays as it was.
  if (text.size() > kLargestDataFileBytes) {
    std::ostringstream raw;
    doc.save(raw, kIndent, pugi::format_raw, pugi::encoding_utf8);
    text = std::move(raw).str();
  }
  return WriteDataFile(dataPath_, text);
}

std::wstring CAdapterListFile::GetColumnName(int column) { return L"col" + std::to_wstring(column + 1); }

bool CAdapterListFile::AddItem(const FileListItem& item) {
  const std::vector<FileListItem> before = items_;
  auto match = std::find_if(items_.rbegin(), items_.rend(),
                            [&](const FileListItem& listed) { return listed.path == item.path; });
  if (match != items_.rend())
    *match = item;
  else
    items_.push_back(item);
  if (!SaveOrReport()) {
    items_ = before;
    return false;
  }
  NotifyChanged();
  return true;
}

void CAdapterListFile::NotifyChanged() {
  notifyDataSetChanged();
  if (listView_) listView_->SetVisible(items_.empty() ? FALSE : TRUE, TRUE);
}

bool CAdapterListFile::RemovePath(const std::wstring& path) {
  auto match = std::find_if(items_.rbegin(), items_.rend(),
                            [&](const FileListItem& listed) { return listed.path == path; });
  if (match == items_.rend()) return false;
  const auto at = std::next(match).base();
  const FileListItem removed = *at;
  const auto position = items_.erase(at);
  if (!SaveOrReport()) {
    items_.insert(position, removed);
    return false;
  }
  NotifyChanged();
  return true;
}

void CAdapterListFile::DeleteItem(size_t index, bool ask) {
  if (index >= items_.size()) return;
  const std::wstring path = items_[index].path;
  bool deleteFile = false;
  if (ask) {
    if (!confirmDelete_) return;
    const DeletePrompt prompt =
        MakeDeletePrompt(path, recordingFolders_ ? recordingFolders_() : std::vector<std::wstring>{});
    bool choice = deleteFileChoice_;
    const int code = confirmDelete_(prompt, choice);
    // A box not offered keeps the choice for the next file that offers it.
    deleteFileChoice_ = choice;
    if (code != 1) return;
    deleteFile = choice && prompt.offerDeleteFile;
  }
  // Without asking only the row goes: a file that was missing for a moment (a drive taken away)
  // must not be deleted when it comes back. The list may have changed while the confirmation was
  // open, so the row is found again by its path. The list is written before the file goes, so a
  // list that cannot be written leaves both as they were.
  const std::vector<FileListItem> before = items_;
  if (!RemovePath(path) || !deleteFile || !PathFileExistsW(path.c_str())) return;
  if (DeleteFileW(path.c_str())) return;
  // A folder put in the file's place meanwhile is refused as such, not as a lack of permission.
  const DWORD error = GetLastError();
  const std::wstring reason = PathIsDirectoryW(path.c_str()) ? kReasonFolder : ReasonOf(error);
  items_ = before;
  Save();
  NotifyChanged();
  ShowFailure({kDeleteFailed, reason, path}, kDeleteFailedPathLine);
}

bool CAdapterListFile::RenameItemFile(FileListItem& item, const std::wstring& newName) {
  if (newName == GetFileTitleOfPath(item.path, false)) return true;
  const RenameResult renamed = RenameFileKeepingExtension(item.path, newName);
  switch (renamed.outcome) {
    case RenameOutcome::kIllegalName: ShowFailure(kRenameIllegalName); return false;
    case RenameOutcome::kTargetExists: ShowFailure(kRenameTargetExists); return false;
    case RenameOutcome::kFailed: ShowFailure(std::vector<std::wstring>{kRenameFailed, ReasonOf(renamed.error)}); return false;
    case RenameOutcome::kRenamed: break;
  }
  const std::wstring oldPath = item.path;
  item.path = renamed.newPath;
  if (SaveOrReport()) return true;
  // The list still names the old file: the file takes that name back.
  item.path = oldPath;
  MoveFileW(renamed.newPath.c_str(), oldPath.c_str());
  return false;
}

bool CAdapterListFile::SaveOrReport() {
  if (Save()) return true;
  ShowFailure({kListWriteFailed, dataPath_}, kListWriteFailedPathLine);
  return false;
}
