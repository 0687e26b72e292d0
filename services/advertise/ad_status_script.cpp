#include "services/advertise/ad_status_script.h"

#include "foundation/text/text_format.h"

namespace {

constexpr wchar_t kAdStatusFunction[] = L"adStatus";
constexpr wchar_t kLineSeparator = 0x2028;
constexpr wchar_t kParagraphSeparator = 0x2029;
constexpr wchar_t kFirstPrintable = 0x20;

}  // namespace

std::wstring JsStringLiteral(const std::wstring& text) {
  std::wstring literal = L"\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    switch (c) {
      case L'"': literal += L"\\\""; break;
      case L'\\': literal += L"\\\\"; break;
      case L'\n': literal += L"\\n"; break;
      case L'\r': literal += L"\\r"; break;
      case L'\t': literal += L"\\t"; break;
      case L'/': literal += i > 0 && text[i - 1] == L'<' ? L"\\/" : L"/"; break;
      default:
        if (c < kFirstPrintable || c == kLineSeparator || c == kParagraphSeparator)
          literal += FormatW(L"\\u%04x", static_cast<unsigned>(c));
        else
          literal += c;
    }
  }
  return literal + L"\"";
}

std::wstring AdStatusScript(const std::wstring& status) {
  return std::wstring(kAdStatusFunction) + L"(" + JsStringLiteral(status) + L")";
}
