#include "platform/kit/skin/SNamedValue.h"

#include "platform/kit/core/kit_string.h"

namespace SOUI {
namespace {

constexpr std::wstring_view kColorRef = L"@color/";
constexpr std::wstring_view kStringRef = L"@string/";

// Named entries come as child elements (name/value) or as attributes of the element itself.
template <class F>
void ForEachEntry(pugi::xml_node element, F&& take) {
  for (pugi::xml_attribute a : element.attributes()) take(Utf8ToW(a.name()), Utf8ToW(a.value()));
  for (pugi::xml_node c : element.children()) {
    pugi::xml_attribute name = c.attribute("name");
    if (!name) continue;
    pugi::xml_attribute value = c.attribute("value");
    take(Utf8ToW(name.value()), Utf8ToW(value ? value.value() : c.text().get()));
  }
}

bool ResolveNamedColor(std::wstring_view name, COLORREF* out) { return SNamedColor::Instance().Get(name, out); }

}  // namespace

SNamedColor::SNamedColor() { SetNamedColorResolver(&ResolveNamedColor); }

SNamedColor& SNamedColor::Instance() {
  static SNamedColor table;
  return table;
}

void SNamedColor::Init(pugi::xml_node colorElement) {
  ForEachEntry(colorElement, [&](const std::wstring& name, const std::wstring& value) {
    COLORREF c;
    if (value != name && ParseKitColor(value, &c)) colors_[name] = c;
  });
}

bool SNamedColor::Get(std::wstring_view name, COLORREF* out) const {
  if (name.substr(0, kColorRef.size()) == kColorRef) name.remove_prefix(kColorRef.size());
  auto it = colors_.find(name);
  if (it == colors_.end()) return false;
  *out = it->second;
  return true;
}

SNamedString& SNamedString::Instance() {
  static SNamedString table;
  return table;
}

void SNamedString::Init(pugi::xml_node stringElement) {
  ForEachEntry(stringElement, [&](const std::wstring& name, const std::wstring& value) { strings_[name] = value; });
}

std::wstring SNamedString::Resolve(const std::wstring& text) const {
  if (text.compare(0, kStringRef.size(), kStringRef) != 0) return text;
  auto it = strings_.find(text.substr(kStringRef.size()));
  return it == strings_.end() ? text : it->second;
}

}  // namespace SOUI
