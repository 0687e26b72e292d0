// The INI engine over any file content (UTF-16LE when it starts with that byte-order mark).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/win32/profile/IniDocument.h"

namespace {

constexpr std::wstring_view kSection = L"Fuzz";
constexpr std::wstring_view kKey = L"key";
constexpr std::wstring_view kValue = L"value \u00E9\U0001F600";  // beyond ASCII and beyond 16 bits

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  IniDocument document = IniDocument::Parse(bytes);
  // A Unicode file's stray last byte reads as a replacement character; any other file comes back
  // byte for byte when nothing changed.
  const bool strayByte = bytes.starts_with("\xFF\xFE") && size % 2 != 0;
  if (!strayByte) Promise(document.Serialize() == bytes, "an unchanged document writes back its file");

  document.Set(kSection, kKey, kValue);
  Promise(document.Find(kSection, kKey) == kValue, "a value set is found");
  const std::string written = document.Serialize();
  const IniDocument reread = IniDocument::Parse(written);
  Promise(reread.Find(kSection, kKey) == kValue, "a value set reads back from the written file");
  Promise(reread.Serialize() == written, "a written document reads back as itself");
  return 0;
}
