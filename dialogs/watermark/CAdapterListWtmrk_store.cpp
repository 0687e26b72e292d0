// "data-wtmrks.xml": the watermarks as the memo of the preview scene, bottom first.
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "dialogs/watermark/CAdapterListWtmrk.h"
#include "engine/sources/IRecSrc.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/memo/CMemoTask.h"
#include "modes/memo/MemoType.h"
#include "platform/win32/profile/atomic_file.h"

namespace {

constexpr char kContentElement[] = "content";
constexpr char kTaskElement[] = "task";
constexpr char kIndent[] = "\t";

std::filesystem::path FilePath(const std::wstring& path) { return std::filesystem::path(WideToUtf8Str(path)); }

std::set<std::string> SourceNames(IRecTask* task) {
  std::set<std::string> names;
  for (IRecSrc* source : task->GetSources()) names.insert(source->GetName());
  return names;
}

}  // namespace

void CAdapterListWtmrk::LoadWtmrks() {
  if (!previewTask_) return;
  pugi::xml_document doc;
  const std::optional<std::string> bytes = ReadWholeFile(FilePath(dataPath_));
  if (!bytes || !doc.load_buffer(bytes->data(), bytes->size())) return;
  CMemoTask saved(nullptr);
  saved.Load(doc.child(kContentElement).child(kTaskElement));
  if (saved.GetMemos().empty()) return;
  previewTask_->RemoveAllSources(true);
  ClearWtmrks();
  for (const MemoPtr& memo : saved.GetMemos()) {
    // Only pictures and texts are watermarks; anything else in the file is left out.
    if (memo->GetType() != MemoImg && memo->GetType() != MemoText) continue;
    const std::set<std::string> before = SourceNames(previewTask_);
    // A picture that is gone still makes its source (without picture): Apply then answers 0 but
    // the memo belongs to that source all the same.
    memo->Apply(previewTask_, nullptr);
    for (IRecSrc* source : previewTask_->GetSources()) {
      const std::string name = source->GetName();
      if (before.count(name)) continue;
      wtmrkOrder_.push_back(name);
      wtmrkMemos_.Set(name, memo);
      break;
    }
  }
}

bool CAdapterListWtmrk::SaveWtmrks() {
  if (!previewTask_) return false;
  RebuildFromScene();
  pugi::xml_document doc;
  pugi::xml_node task = doc.append_child(kContentElement).append_child(kTaskElement);
  task.append_attribute("type").set_value(MemoTask);
  for (size_t i = 0; i < wtmrkOrder_.size(); ++i) wtmrkMemos_.At(i)->Save(task);
  std::ostringstream out;
  doc.save(out, kIndent, pugi::format_default, pugi::encoding_utf8);
  return WriteFileAtomically(FilePath(dataPath_), out.str());
}
