// The URL codec over any text: encoding an address twice changes nothing, and the plain encoder
// leaves only unreserved characters and well-formed escapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/url_codec.h"
#include "fuzz/fuzz_check.h"

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool OnlyUnreservedAndEscapes(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) return false;
      i += 2;
      continue;
    }
    const bool unreserved = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            c == '*' || c == '-' || c == '.' || c == '_';
    if (!unreserved) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string address = UrlEncodeUtf8(text);
  Promise(UrlEncodeUtf8(address) == address, "encoding an encoded address changes nothing");
  Promise(OnlyUnreservedAndEscapes(UrlEncode(text, false)), "the plain encoder leaves no reserved character");
  UrlDecodeUtf8(text);
  return 0;
}
