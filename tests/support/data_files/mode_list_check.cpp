#include <string>
#include <vector>

#include "app/controller/mode_keys.h"
#include "app/modeset/CMgrMode.h"
#include "app/paths/app_data_files.h"
#include "fuzz/fuzz_check.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/memo/CMemoTask.h"
#include "modes/memo/MemoType.h"
#include "tests/support/data_files/data_file_checks.h"
#include "tests/support/data_files/data_folder.h"

namespace {

// The set as the program makes it at its start: every mode it offers, then the file.
void AddProgramModes(CMgrMode& modes) {
  for (const ModeEntry& mode : kModeEntries) modes.AddMode(mode.key, mode.type);
}

// Each mode's saved element, in key order.
std::vector<std::string> ModeRecordsOf(const CMgrMode& modes) {
  std::vector<std::string> records;
  modes.ForEach([&records](const std::wstring&, const ModeBuilderPtr& builder) {
    if (builder) records.push_back(SavedXml(*builder));
    return true;
  });
  return records;
}

void CheckModeRanges(const CMgrMode& modes) {
  modes.ForEach([](const std::wstring&, const ModeBuilderPtr& builder) {
    const CMemoTask* memo = builder ? builder->GetMemoTask() : nullptr;
    if (!memo) return true;
    for (const MemoPtr& item : memo->GetMemos()) {
      Promise(item != nullptr, "a scene holds no empty item");
      const int type = item->GetType();
      Promise(type >= MemoMonitor && type <= MemoAdev, "a scene's item is of a source type");
    }
    return true;
  });
}

}  // namespace

void CheckModeList(const std::string& bytes) {
  EmptyDataFolder();
  const std::wstring path = GetModeListDataPath();
  const std::wstring again = path + L".again";
  PutDataFile(path, bytes);
  std::vector<std::string> records;
  std::string saved;
  {
    CMgrMode modes;
    AddProgramModes(modes);
    modes.Load(path);
    CheckModeRanges(modes);
    Promise(modes.Save(again) == 1, "the mode list saves");
    records = ModeRecordsOf(modes);
    saved = DataFileBytes(again);
  }
  CMgrMode reloaded;
  AddProgramModes(reloaded);
  Promise(reloaded.Load(again), "a saved mode list loads");
  Promise(ModeRecordsOf(reloaded) == records, "a saved mode list loads back to the same scenes");
  Promise(reloaded.Save(again) == 1 && DataFileBytes(again) == saved, "a saved mode list saves the same again");
}
