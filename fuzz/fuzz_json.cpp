// The JSON reader over any text: it answers true or false and never ends the process; a flat
// object it read, written again, reads back to the same texts.
#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "foundation/json/CJsonCppReader.h"
#include "foundation/json/json_write.h"
#include "foundation/text/text_convert.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> members;
  if (!CJsonCppReader::ParseFlat(text, members)) return 0;
  // Texts that are not UTF-8 are written by the writer's own rules; the round trip is promised
  // for UTF-8 names and values only.
  Json::Value object(Json::objectValue);
  for (const auto& [name, value] : members) {
    if (!Utf8ToWideStr(name).empty() && WideToUtf8Str(Utf8ToWideStr(name)) != name) return 0;
    if (WideToUtf8Str(Utf8ToWideStr(value)) != value) return 0;
    object[name] = value;
  }
  std::map<std::string, std::string> reread;
  Promise(CJsonCppReader::ParseFlat(WriteJsonText(object, false), reread), "a written object reads back");
  Promise(reread == members, "a written object reads back to the same texts");
  return 0;
}
