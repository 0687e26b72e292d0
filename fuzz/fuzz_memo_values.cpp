// The attribute values of memo XML: any document loads, every attribute value parses or falls
// back, and a value written back reads back to what it wrote.
#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "modes/memo/memo_values.h"

namespace {

constexpr float kFallback = -12345.0f;

void CheckValue(const char* text) {
  std::array<int, 4> quad{};
  if (ParseIntQuad(text, quad)) {
    std::array<int, 4> again{};
    Promise(ParseIntQuad(FormatIntQuad(quad).c_str(), again) && again == quad, "four integers read back");
  }
  std::array<float, 2> pair{};
  if (ParseFloatPair(text, pair)) {
    const std::string written = FormatFloatPair(pair[0], pair[1]);
    std::array<float, 2> again{};
    Promise(ParseFloatPair(written.c_str(), again), "a written pair parses");
    Promise(FormatFloatPair(again[0], again[1]) == written, "a written pair reads back to its text");
  }
  const float number = ParseFloat(text, kFallback);
  pugi::xml_document scratch;
  pugi::xml_node node = scratch.append_child("memo");
  AppendFloatAttribute(node, "value", number);
  const float reread = ReadFloatAttribute(node, "value", kFallback);
  Promise(FormatFloat(reread) == FormatFloat(number), "a written number reads back to its text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  struct Walker : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
      for (const pugi::xml_attribute attribute : node.attributes()) CheckValue(attribute.value());
      return true;
    }
  } walker;
  document.traverse(walker);
  return 0;
}
