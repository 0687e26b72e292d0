// Command lines: any text parses or fails with an error text, and a line built from any keys and
// values parses back to them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "foundation/cmdline/CCmdLineParse.h"
#include "foundation/text/text_convert.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr size_t kMaxWords = 4;

// Keys are what a caller writes: '/' and printable ASCII without blanks or double quotes, in
// lower case as the parser gives them back.
std::wstring KeyOf(const std::string& raw) {
  std::wstring key = L"/";
  for (const char c : raw) {
    if (c > ' ' && c < 0x7F && c != '"' && !(c >= 'A' && c <= 'Z')) key += static_cast<wchar_t>(c);
  }
  return key.size() > 1 ? key : L"/k";
}

// The parser keeps a quoted value's quotes; the builder drops quotes around the value it is given.
std::wstring AsParsed(const std::wstring& value) {
  const size_t first = value.find_first_not_of(L'"');
  if (first == std::wstring::npos) return L"\"\"";
  return L"\"" + value.substr(first, value.find_last_not_of(L'"') - first + 1) + L"\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  CCmdLineParse any;
  any.Parse(Utf8ToWideStr(input.ConsumeRandomLengthString()));

  CCmdLineParse built;
  std::map<std::wstring, std::wstring> expected;
  for (size_t i = 0; i < kMaxWords && input.remaining_bytes() > 0; ++i) {
    const std::wstring key = KeyOf(input.ConsumeRandomLengthString());
    const std::wstring value = Utf8ToWideStr(input.ConsumeRandomLengthString());
    built.SetValue(key, value);
    expected[key] = AsParsed(value);
  }
  if (expected.empty()) return 0;
  std::wstring line;
  built.BuildCmdLine(line);
  CCmdLineParse parsed;
  Promise(parsed.Parse(line), "a built command line parses");
  Promise(parsed.GetValues() == expected, "a built command line parses back to its keys and values");
  return 0;
}
