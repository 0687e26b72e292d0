// The text conversions over any bytes: what a conversion gives converts back and forth unchanged,
// in UTF-8 and in UTF-16LE.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/text/text_convert.h"
#include "fuzz/fuzz_check.h"
#include "platform/win32/profile/utf16le_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::wstring wide = Utf8ToWideStr(bytes);
  Promise(Utf8ToWideStr(WideToUtf8Str(wide)) == wide, "UTF-8 text converts back and forth unchanged");
  const std::wstring unicode = DecodeUtf16Le(bytes);
  Promise(DecodeUtf16Le(EncodeUtf16Le(unicode)) == unicode, "UTF-16LE text converts back and forth unchanged");
  OemStr(wide);
  AnsiToUtf8(bytes);
  return 0;
}
