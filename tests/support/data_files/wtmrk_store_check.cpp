#include "tests/support/data_files/wtmrk_store_check.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dialogs/watermark/wtmrk_store_file.h"
#include "fuzz/fuzz_check.h"
#include "modes/memo/IMemoSrcBase.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_ranges.h"

namespace {

std::vector<IMemoRec*> Pointers(const std::vector<MemoPtr>& memos) {
  std::vector<IMemoRec*> pointers;
  for (const MemoPtr& memo : memos) pointers.push_back(memo.get());
  return pointers;
}

bool Within(float value, float least, float most) { return std::isfinite(value) && value >= least && value <= most; }

void CheckRanges(const IMemoRec& memo) {
  const auto* placed = dynamic_cast<const IMemoSrcBase*>(&memo);
  Promise(placed != nullptr, "a watermark has a placement");
  const SourceTransform t = placed->GetTransform();
  const float most = static_cast<float>(kMostMemoCoordinate);
  Promise(Within(t.x, -most, most) && Within(t.y, -most, most), "a position lies near the canvas");
  Promise(Within(t.scaleX, kLeastMemoScale, kMostMemoScale) && Within(t.scaleY, kLeastMemoScale, kMostMemoScale),
          "scales are positive and bounded");
  Promise(Within(t.rotation, 0.0f, 360.0f) && t.rotation < 360.0f, "a rotation lies within one turn");
  for (const int crop : {t.cropLeft, t.cropTop, t.cropRight, t.cropBottom})
    Promise(crop >= 0 && crop <= kMostMemoCoordinate, "a crop is of no negative size and bounded");
  for (const int edge : placed->GetRect())
    Promise(edge >= -kMostMemoCoordinate && edge <= kMostMemoCoordinate, "a box lies near the canvas");
}

}  // namespace

void CheckWtmrkStore(const std::string& bytes) {
  const std::vector<MemoPtr> loaded = ReadWtmrkStore(bytes);
  for (const MemoPtr& memo : loaded) {
    Promise(memo && (memo->GetType() == MemoImg || memo->GetType() == MemoText), "only watermarks are read");
    CheckRanges(*memo);
  }
  const std::string saved = WriteWtmrkStore(Pointers(loaded));
  const std::vector<MemoPtr> reloaded = ReadWtmrkStore(saved);
  Promise(reloaded.size() == loaded.size(), "every saved watermark reads back");
  Promise(WriteWtmrkStore(Pointers(reloaded)) == saved, "the saved watermarks load back to the same values");
}
