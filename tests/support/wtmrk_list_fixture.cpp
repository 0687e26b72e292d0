#include "tests/support/wtmrk_list_fixture.h"

#include <QImage>

#include "engine/sources/IRecSrcImg.h"
#include "engine/sources/IRecText.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_factory.h"
#include "tests/engine/window_helper/eventually.h"

namespace {

constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 60;

int ColorRef(std::uint32_t rgb) {
  return static_cast<int>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

int OpaqueColorRef(std::uint32_t rgb) { return static_cast<int>(0xFF000000u | static_cast<std::uint32_t>(ColorRef(rgb))); }

SourceTransform At(float x, float y, float rotation) {
  SourceTransform t;
  t.x = x;
  t.y = y;
  t.rotation = rotation;
  return t;
}

// Spaces keep the glyphs off the box's corners, which then show the background colour.
IRecText* AddText(IRecTask* task, const char* text, const char* clockFormat, std::uint32_t textRgb,
                  std::uint32_t backRgb) {
  auto* source = dynamic_cast<IRecText*>(task->AddSourceOfType(RecSrcText));
  if (!source) return nullptr;
  source->SetFont("face:Sans;size:48");
  source->SetColor(ColorRef(textRgb));
  source->SetBkColor(OpaqueColorRef(backRgb));
  if (clockFormat) {
    source->SetTimeFormat(clockFormat, true);
  } else {
    source->SetText(text);
  }
  return source;
}

}  // namespace

WtmrkListFixture::WtmrkListFixture(const std::filesystem::path& folder) {
  auto* preview = new CObsRecTask();
  list->SetPreviewTask(preview);
  list->SetCanvasSize(kListWidth, kListHeight);

  const std::string png = (folder / "mark.png").string();
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(kPictureRgb));
  if (!image.save(QString::fromStdString(png), "PNG")) return;
  auto* img = dynamic_cast<IRecSrcImg*>(preview->AddSourceOfType(RecSrcImg));
  IRecText* label = AddText(preview, " x ", nullptr, 0xFFFFFF, kTextBackRgb);
  IRecText* time = AddText(preview, nullptr, " %H:%M:%S ", kClockTextRgb, kClockBackRgb);
  if (!img || !label || !time) return;
  img->SetFile(png);
  const bool sized = Eventually([&] {
    return img->GetSize() == std::make_pair(kPictureWidth, kPictureHeight) && label->GetSize().first > 20 &&
           time->GetSize().first > 100;
  });
  if (!sized) return;
  picture = img->GetName();
  text = label->GetName();
  clock = time->GetName();
  // Turned by 90 degrees about its corner: the picture stands left of x, 60 x 120.
  preview->SetSourceTransform(picture, At(1880, 100, 90));
  preview->SetSourceTransform(text, At(40, 900, 0));
  preview->SetSourceTransform(clock, At(800, 30, 0));

  const struct {
    const std::string& name;
    int memoType;
  } entries[] = {{picture, MemoImg}, {text, MemoText}, {clock, MemoText}};
  for (const auto& e : entries) {
    std::shared_ptr<IMemoRec> memo = GetMemoFactory().CreateMemo(preview, preview->GetSource(e.name), e.memoType);
    if (!memo) return;
    list->AddWtmrk(e.name, memo);
  }
  ready = true;
}

RECT PreviewBox(CWtmrkListData& list, const std::string& name) {
  return list.GetPreviewTask()->GetSourceRect(name);
}
