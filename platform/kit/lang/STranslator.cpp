#include "platform/kit/lang/STranslator.h"

#include <algorithm>

#include "platform/kit/core/kit_string.h"
#include "platform/kit/skin/SFontPool.h"

namespace SOUI {

bool STranslator::Load(pugi::xml_node language) {
  if (!language || std::string_view(language.name()) != "language") return false;
  name_ = Utf8ToW(language.attribute("name").value()).substr(0, kMaxLanguageName);
  if (pugi::xml_node font = language.child("font")) {
    fontFace_ = Utf8ToW(font.attribute("face").value());
    fontSize_ = font.attribute("size").as_int(0);
  }
  items_.clear();
  for (pugi::xml_node ctx : language.children("context")) {
    std::wstring context = Utf8ToW(ctx.attribute("name").value());
    for (pugi::xml_node item : ctx.children("item"))
      items_[{context, Utf8ToW(item.attribute("src").value())}] = Utf8ToW(item.text().get());
  }
  return true;
}

bool STranslator::Translate(const std::wstring& src, const std::wstring& context, std::wstring* out) const {
  auto it = items_.find({context, src});
  if (it == items_.end() && !context.empty()) it = items_.find({std::wstring(), src});
  if (it == items_.end()) return false;
  *out = it->second;
  return true;
}

STranslatorMgr& STranslatorMgr::Instance() {
  static STranslatorMgr mgr;
  return mgr;
}

void STranslatorMgr::InstallTranslator(STranslator* translator) {
  if (!translator) return;
  UninstallTranslator(translator->Name());
  translators_.emplace_back(translator);
}

bool STranslatorMgr::UninstallTranslator(const std::wstring& name) {
  auto it = std::find_if(translators_.begin(), translators_.end(), [&](const auto& t) { return t->Name() == name; });
  if (it == translators_.end()) return false;
  translators_.erase(it);
  return true;
}

std::wstring STranslatorMgr::tr(const std::wstring& src, const std::wstring& context) const {
  std::wstring out;
  for (auto it = translators_.rbegin(); it != translators_.rend(); ++it)
    if ((*it)->Translate(src, context, &out)) return out;
  return src;
}

void STranslatorMgr::UpdateFonts() const {
  for (auto it = translators_.rbegin(); it != translators_.rend(); ++it) {
    if (!(*it)->FontFace().empty()) {
      SFontPool::Instance().SetDefaultFont((*it)->FontFace(), (*it)->FontSize());
      return;
    }
  }
  SFontPool::Instance().Reset();
}

}  // namespace SOUI
