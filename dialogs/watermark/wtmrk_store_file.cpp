#include "dialogs/watermark/wtmrk_store_file.h"

#include <pugixml.hpp>

#include <sstream>

#include "app/paths/data_file_read.h"
#include "modes/memo/CMemoTask.h"
#include "modes/memo/IMemoSrcBase.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_ranges.h"

namespace {

constexpr char kContentElement[] = "content";
constexpr char kTaskElement[] = "task";
constexpr char kIndent[] = "\t";

// A watermark that was turned over by an older drag comes back upright.
void HoldUpright(IMemoRec* memo) {
  if (auto* placed = dynamic_cast<IMemoSrcBase*>(memo)) placed->SetTransform(HeldUpright(placed->GetTransform()));
}

std::vector<MemoPtr> WtmrksOf(const pugi::xml_document& doc) {
  CMemoTask saved(nullptr);
  saved.Load(doc.child(kContentElement).child(kTaskElement));
  std::vector<MemoPtr> wtmrks;
  for (const MemoPtr& memo : saved.GetMemos()) {
    if (memo->GetType() != MemoImg && memo->GetType() != MemoText) continue;
    HoldUpright(memo.get());
    wtmrks.push_back(memo);
  }
  return wtmrks;
}

}  // namespace

std::vector<MemoPtr> ReadWtmrkStore(const std::string& bytes) {
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size())) return {};
  return WtmrksOf(doc);
}

std::vector<MemoPtr> LoadWtmrkStore(const std::wstring& path) {
  pugi::xml_document doc;
  ReadDataFile(path, doc, L"watermark store", {kTaskElement}, kMostWtmrks);
  return WtmrksOf(doc);
}

std::string WriteWtmrkStore(const std::vector<IMemoRec*>& memos) {
  pugi::xml_document doc;
  pugi::xml_node task = doc.append_child(kContentElement).append_child(kTaskElement);
  task.append_attribute("type").set_value(MemoTask);
  for (IMemoRec* memo : memos) {
    HoldUpright(memo);
    memo->Save(task);
  }
  std::ostringstream out;
  doc.save(out, kIndent, pugi::format_default, pugi::encoding_utf8);
  return out.str();
}
