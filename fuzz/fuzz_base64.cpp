// Base64 over any input: decoding arbitrary text fails cleanly or gives a text, and any text
// encoded decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/crypto/CBase64Ex.h"
#include "foundation/text/text_convert.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  CBase64Ex base64;
  base64.DecodeToWide(bytes, size);
  base64.DecodeString(Utf8ToWideStr(std::string(bytes, size)));

  const std::wstring text = Utf8ToWideStr(std::string(bytes, size));
  Promise(base64.DecodeString(base64.EncodeString(text)) == text, "an encoded text decodes back to itself");
  const std::wstring encoded = base64.EncodeToWide(data, size);
  Promise(base64.DecodeString(encoded) == Utf8ToWideStr(std::string(bytes, size)),
          "encoded bytes decode back to their text");
  return 0;
}
