#include "dialogs/watermark/wtmrk_kinds.h"

#include <algorithm>
#include <iterator>

#include "modes/memo/CMemoText.h"
#include "modes/memo/MemoType.h"

namespace {

struct TimeFormat {
  const wchar_t* display;
  const wchar_t* format;
};

// Kept sorted by display text as UTF-16 compares it: the editor lists them in this order.
constexpr TimeFormat kTimeFormats[] = {
    {L"yyyy-mm-dd hh:mm:ss", L"%04d-%02d-%02d %02d:%02d:%02d"},
    {L"yyyy/mm/dd hh/mm", L"%04d/%02d/%02d %02d/%02d"},
    {L"yyyy/mm/dd hh/mm/ss", L"%04d/%02d/%02d %02d/%02d/%02d"},
    {L"yyyy年mm月dd日 hh时mm分", L"%04d年%02d月%02d日 %02d时%02d分"},
    {L"yyyy年mm月dd日 hh时mm分ss秒", L"%04d年%02d月%02d日 %02d时%02d分%02d秒"},
};

}  // namespace

WtmrkKind WtmrkKindOf(IMemoRec* memo) {
  if (!memo) return WtmrkNone;
  if (memo->GetType() == MemoImg) return WtmrkImage;
  if (memo->GetType() != MemoText) return WtmrkNone;
  auto* text = dynamic_cast<CMemoText*>(memo);
  return text && text->GetTimeEnable() ? WtmrkTime : WtmrkText;
}

std::vector<std::wstring> WtmrkTimeFormats::DisplayTexts() {
  std::vector<std::wstring> texts;
  for (const TimeFormat& f : kTimeFormats) texts.emplace_back(f.display);
  return texts;
}

std::wstring WtmrkTimeFormats::FormatOfDisplay(const std::wstring& display) {
  const auto* found = std::find_if(std::begin(kTimeFormats), std::end(kTimeFormats),
                                   [&](const TimeFormat& f) { return display == f.display; });
  return found == std::end(kTimeFormats) ? std::wstring() : found->format;
}

std::wstring WtmrkTimeFormats::DisplayOfFormat(const std::wstring& format) {
  const auto* found = std::find_if(std::begin(kTimeFormats), std::end(kTimeFormats),
                                   [&](const TimeFormat& f) { return format == f.format; });
  return found == std::end(kTimeFormats) ? std::wstring() : found->display;
}
