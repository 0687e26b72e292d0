#include "tests/support/data_files/wtmrk_store_check.h"

#include <string>
#include <vector>

#include "dialogs/watermark/wtmrk_store_file.h"
#include "fuzz/fuzz_check.h"
#include "modes/memo/MemoType.h"

namespace {

std::vector<IMemoRec*> Pointers(const std::vector<MemoPtr>& memos) {
  std::vector<IMemoRec*> pointers;
  for (const MemoPtr& memo : memos) pointers.push_back(memo.get());
  return pointers;
}

}  // namespace

void CheckWtmrkStore(const std::string& bytes) {
  const std::vector<MemoPtr> loaded = ReadWtmrkStore(bytes);
  for (const MemoPtr& memo : loaded)
    Promise(memo && (memo->GetType() == MemoImg || memo->GetType() == MemoText), "only watermarks are read");
  const std::string saved = WriteWtmrkStore(Pointers(loaded));
  const std::vector<MemoPtr> reloaded = ReadWtmrkStore(saved);
  Promise(reloaded.size() == loaded.size(), "every saved watermark reads back");
  Promise(WriteWtmrkStore(Pointers(reloaded)) == saved, "the saved watermarks load back to the same values");
}
