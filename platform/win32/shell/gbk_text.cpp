#include "platform/win32/shell/gbk_text.h"

#include <iconv.h>

#include <vector>

namespace {
// GB18030 decodes every GBK sequence the same way and also the few that Windows' code page 936 adds.
constexpr char kSourceCode[] = "GB18030";
constexpr char kTargetCode[] = "WCHAR_T";
}  // namespace

bool DecodeGbk(const std::string& bytes, std::wstring& out) {
  out.clear();
  iconv_t cd = ::iconv_open(kTargetCode, kSourceCode);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<wchar_t> buffer(bytes.size() + 1);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = reinterpret_cast<char*>(buffer.data());
  size_t outLeft = buffer.size() * sizeof(wchar_t);
  const size_t result = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  out.assign(buffer.data(), reinterpret_cast<wchar_t*>(outPtr) - buffer.data());
  return result != static_cast<size_t>(-1) && inLeft == 0;
}
