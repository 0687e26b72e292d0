#include "dialogs/watermark/CAdapterListWtmrk.h"

#include <algorithm>

#include "app/paths/app_data_files.h"
#include "dialogs/watermark/logo_source.h"
#include "dialogs/watermark/wtmrk_kinds.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcColor.h"
#include "engine/sources/IRecSrcImg.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/memo/CMemoImg.h"
#include "modes/memo/CMemoText.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_factory.h"
#include "platform/kit/controls/basic/stock_events.h"

namespace {

constexpr int kOrderTop = 2;
constexpr int kOrderBottom = 3;

bool EngineStarted() {
  CObsEngine* engine = CObsEngine::GetInstance();
  return engine->initState == CObsEngine::kBuilt && engine->IsCoreStarted();
}

}  // namespace

CAdapterListWtmrk::CAdapterListWtmrk() : CAdapterListWtmrk(GetWatermarkDataPath()) {}

CAdapterListWtmrk::CAdapterListWtmrk(std::wstring dataPath) : dataPath_(std::move(dataPath)) {
  const auto [width, height] = GetPrimaryMonitorSize();
  SetCanvasSize(width, height);
  if (EngineStarted()) SetPreviewTask(new CObsRecTask());
  LoadWtmrks();
  InitPreviewBackground();
}

CAdapterListWtmrk::~CAdapterListWtmrk() {
  SaveWtmrks();
  if (previewTask_) {
    if (IRecSrc* logo = FindLogoImageSource()) previewTask_->DetachSource(logo->GetName(), false);
    if (background_) previewTask_->DetachSource(background_->GetName(), false);
  }
  SetPreviewTask(nullptr);
  if (background_) CObsEngine::GetInstance()->DestroySource(&background_);
}

void CAdapterListWtmrk::InitPreviewBackground() {
  if (!previewTask_) return;
  if (!background_) {
    auto* color = dynamic_cast<IRecSrcColor*>(CObsEngine::GetInstance()->CreateSource(RecSrcColor));
    if (!color) return;
    color->SetWidth(canvasWidth_);
    color->SetHeight(canvasHeight_);
    color->SetColor(static_cast<int>(kBackgroundColor));
    background_ = color;
  }
  if (previewTask_->AddSource(background_)) previewTask_->SetOrder(background_->GetName(), kOrderBottom);
}

void CAdapterListWtmrk::ClearWtmrks() {
  wtmrkMemos_.Clear();
  wtmrkOrder_.clear();
}

void CAdapterListWtmrk::EraseWtmrk(int index) {
  if (index < 0 || static_cast<size_t>(index) >= wtmrkOrder_.size()) return;
  wtmrkMemos_.RemoveAt(static_cast<size_t>(index));
  wtmrkOrder_.erase(wtmrkOrder_.begin() + index);
}

void CAdapterListWtmrk::AddWtmrkFromSource(IRecTask* task, IRecSrc* source) {
  if (!task || !source) return;
  const int kind = source->GetType();
  if (kind != RecSrcImg && kind != RecSrcText) return;
  std::shared_ptr<IMemoRec> memo =
      GetMemoFactory().CreateMemo(task, source, kind == RecSrcImg ? MemoImg : MemoText);
  if (memo) {
    const std::string name = source->GetName();
    if (wtmrkMemos_.IndexOf(name) < 0) wtmrkOrder_.push_back(name);
    wtmrkMemos_.Set(name, memo);
    if (IRecSrc* logo = FindLogoImageSource()) task->SetOrder(logo->GetName(), kOrderTop);
  }
  notifyDataSetChanged();
}

void CAdapterListWtmrk::RebuildFromScene() {
  if (!previewTask_) return;
  WtmrkMemoList before;
  for (size_t i = 0; i < wtmrkOrder_.size(); ++i) before.Set(wtmrkOrder_[i], wtmrkMemos_.At(i));
  ClearWtmrks();
  IRecSrc* logo = FindLogoImageSource();
  for (IRecSrc* source : previewTask_->GetSources()) {
    if (source == logo || source == background_) continue;
    const std::string name = source->GetName();
    std::shared_ptr<IMemoRec> memo;
    // A picture that was missing at start-up: its saved place and path stay as they were.
    auto* image = dynamic_cast<IRecSrcImg*>(source);
    if (image && image->GetFile().empty() && before.IndexOf(name) >= 0) memo = before.Get(name);
    if (!memo) memo = GetMemoFactory().CreateMemoFromSource(previewTask_, source, source->GetType());
    if (!memo) continue;
    wtmrkOrder_.push_back(name);
    wtmrkMemos_.Set(name, memo);
  }
  notifyDataSetChanged();
}

std::wstring CAdapterListWtmrk::GetItemText(int index) {
  if (index < 0 || index >= GetWtmrkCount()) return {};
  IMemoRec* memo = wtmrkMemos_.At(static_cast<size_t>(index)).get();
  switch (WtmrkKindOf(memo)) {
    case WtmrkImage: return Utf8ToWideStr(static_cast<CMemoImg*>(memo)->GetPath());
    case WtmrkTime: return Utf8ToWideStr(static_cast<CMemoText*>(memo)->GetTimeFormat());
    case WtmrkText: return Utf8ToWideStr(static_cast<CMemoText*>(memo)->GetText());
    default: return {};
  }
}

int CAdapterListWtmrk::GetItemKind(int index) {
  if (index < 0 || index >= GetWtmrkCount()) return WtmrkNone;
  return WtmrkKindOf(wtmrkMemos_.At(static_cast<size_t>(index)).get());
}

void CAdapterListWtmrk::SelectOnlySource(const std::string& name) {
  if (!previewTask_) return;
  for (IRecSrc* source : previewTask_->GetSources()) {
    const std::string sourceName = source->GetName();
    previewTask_->SetSelected(sourceName, sourceName == name);
  }
}

bool CAdapterListWtmrk::OnListSelChanged(SOUI::EventArgs* evt) {
  auto* changed = static_cast<SOUI::EventLVSelChanged*>(evt);
  const int index = changed->iNewSel;
  if (index < 0 || index >= GetWtmrkCount()) return true;
  SelectOnlySource(wtmrkMemos_.GetFirstKey(static_cast<size_t>(index)));
  return true;
}
