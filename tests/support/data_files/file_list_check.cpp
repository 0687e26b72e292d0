#include <string>
#include <tuple>
#include <vector>

#include "app/filelist/CAdapterListFile.h"
#include "app/filelist/listed_file_state.h"
#include "app/paths/app_data_files.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/data_files/data_file_checks.h"
#include "tests/support/data_files/data_folder.h"

namespace {

using StoredItem = std::tuple<std::wstring, std::wstring, std::wstring, std::wstring, std::uint64_t>;

// The stored fields of every item, oldest first.
std::vector<StoredItem> ListedItemsOf(const CAdapterListFile& list) {
  std::vector<StoredItem> records;
  for (const FileListItem& item : list.GetItems()) {
    Promise(GetListedFileState(item.path) != ListedFileState::kGone, "no listed file is known gone");
    records.emplace_back(item.path, item.time, item.date, item.size, item.duration);
  }
  return records;
}

}  // namespace

void CheckFileList(const std::string& bytes) {
  EmptyDataFolder();
  const std::wstring path = GetFileListDataPath();
  const std::wstring again = path + L".again";
  PutDataFile(path, bytes);
  std::vector<StoredItem> records;
  std::string saved;
  {
    CAdapterListFile list(path);
    records = ListedItemsOf(list);
    Promise(list.Save(), "the file list saves");
    saved = DataFileBytes(path);
  }
  PutDataFile(again, saved);
  CAdapterListFile reloaded(again);
  Promise(ListedItemsOf(reloaded) == records, "a saved file list loads back to the same items");
  Promise(reloaded.Save() && DataFileBytes(again) == saved, "a saved file list saves the same again");
}
