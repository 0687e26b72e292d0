#pragma once
// Language files: a "language" element with a "name", an optional "font" (face and size that
// replace the default font while the translator is installed) and "context" elements ("name",
// empty for every window) of "item" elements ("src" attribute, translation as text).
// The manager keeps the installed translators, newest first, and the current language.
//
// Threading: user-interface thread.
#include <pugixml.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/render/SRefObj.h"

namespace SOUI {

inline constexpr size_t kMaxLanguageName = 64;

class STranslator : public IObjRef {
 public:
  // False when the element is no "language" element.
  bool Load(pugi::xml_node language);
  // The name, at most 64 characters.
  const std::wstring& Name() const { return name_; }
  bool Translate(const std::wstring& src, const std::wstring& context, std::wstring* out) const;
  const std::wstring& FontFace() const { return fontFace_; }
  int FontSize() const { return fontSize_; }

 private:
  std::wstring name_;
  std::wstring fontFace_;
  int fontSize_ = 0;
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> items_;  // (context, src) -> text
};

class STranslatorMgr {
 public:
  static STranslatorMgr& Instance();

  CAutoRefPtr<STranslator> CreateTranslator() { return AdoptRef(new STranslator); }
  // A translator of the same name is replaced.
  void InstallTranslator(STranslator* translator);
  bool UninstallTranslator(const std::wstring& name);
  void SetLanguage(const std::wstring& name) { language_ = name; }
  const std::wstring& GetLanguage() const { return language_; }
  // The newest installed translation of the text (the context first, then the empty context);
  // the text itself when none has it.
  std::wstring tr(const std::wstring& src, const std::wstring& context = std::wstring()) const;
  // Makes the font pool take the font of the newest translator that names one.
  void UpdateFonts() const;

 private:
  std::vector<CAutoRefPtr<STranslator>> translators_;
  std::wstring language_;
};

}  // namespace SOUI
