#include "foundation/errors/CStrBuf.h"

#include <cstdarg>
#include <cstdlib>
#include <cwchar>
#include <new>

#include "foundation/text/text_format.h"

namespace {

wchar_t* AllocateText(std::int32_t capacity) {
  auto* text = static_cast<wchar_t*>(std::calloc(static_cast<size_t>(capacity), sizeof(wchar_t)));
  if (text == nullptr) throw std::bad_alloc();
  return text;
}

}  // namespace

CStrBuf::CStrBuf() : m_text(AllocateText(kInitialCapacity)), m_capacity(kInitialCapacity) {}

CStrBuf::~CStrBuf() { std::free(m_text); }

void CStrBuf::Set(const wchar_t* text) {
  if (text == nullptr) text = L"";
  const auto needed = static_cast<std::int32_t>(std::wcslen(text) + 1);
  if (needed > m_capacity - 1) {
    // Allocate before freeing so a failed allocation keeps the old text.
    wchar_t* replacement = AllocateText(needed);
    std::free(m_text);
    m_text = replacement;
  }
  m_capacity = needed;
  std::wmemcpy(m_text, text, static_cast<size_t>(needed));
}

void CStrBuf::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring text = VFormatW(format, args);
  va_end(args);
  Set(text.c_str());
}
