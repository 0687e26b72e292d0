// Every layout compiled into the program, in every theme: each tag has a factory, and each skin,
// style class, resource and colour it names resolves in the layout itself, its theme's styles or
// the global pools. A failure names the layout and what did not resolve.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QString>

#include <set>
#include <string>
#include <vector>

#include "app/startup/control_factories.h"
#include "app/startup/webview/web_view_startup.h"
#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/render/kit_color.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/SStylePool.h"
#include "platform/kit/skin/shared_section.h"
#include "resources/uires.h"
#include "tests/platform/kit/kit_test_app.h"
#include "uikit/resources/ui_resources_setup.h"
#include "uikit/theme/theme_style.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

const wchar_t* const kThemes[] = {L"default", L"panda", L"dark"};
// Documents of skins whose images must exist.
const wchar_t* const kSkinDocuments[] = {L"UIDEFGLOBAL:global_skin", L"values:skin", L"XML:SYS_XML_SKIN"};

std::wstring W(const char* utf8) { return Utf8ToW(utf8); }
std::string U(const std::wstring& w) { return QString::fromStdWString(w).toStdString(); }

bool IsLayout(const std::wstring& address) {
  return address.rfind(L"LAYOUT:", 0) == 0 || address.rfind(L"LAYOUTGLOBAL:", 0) == 0;
}

bool IsResourceAddress(const std::wstring& value) {
  static const std::set<std::wstring> types = [] {
    std::set<std::wstring> t;
    for (const wchar_t* address : kUiResAll) {
      std::wstring a(address);
      t.insert(ToUpperW(a.substr(0, a.find(L':'))));
    }
    return t;
  }();
  const size_t colon = value.find(L':');
  return colon != std::wstring::npos && types.count(ToUpperW(value.substr(0, colon)));
}

bool ResourceExists(const std::wstring& address) {
  const size_t colon = address.find(L':');
  return kit_test::App()->HasResource(address.substr(0, colon), address.substr(colon + 1));
}

class LayoutLint {
 public:
  LayoutLint(std::wstring layout, pugi::xml_node root) : layout_(std::move(layout)) {
    TakeNames(root.child("skin"), skins_);
    TakeNames(root.child("style"), classes_);
    for (pugi::xml_node theme : root.child("themeStyle").children("style"))
      if (W(theme.attribute("theme").value()) == GetThemeName())
        for (pugi::xml_node c : theme.children()) classes_.insert(W(c.attribute("name").value()));
  }

  void CheckControls(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::wstring tag = W(child.name());
      // A list view's header items are no controls; its row template is none, but holds controls.
      if (tag == L"items") continue;
      // The stacked tab control's page list is no control but holds its pages; the style of its
      // scroll view, and a drop-down's style of its list, are attributes only.
      if (tag == L"pages") {
        CheckControls(child);
        continue;
      }
      if (tag == L"socrollviewStyle" || tag == L"liststyle") {
        CheckAttributes(child);
        continue;
      }
      if (tag == L"template") {
        CheckAttributes(child);
        CheckControls(child);
        continue;
      }
      std::unique_ptr<SObject> made(kit_test::App()->CreateObject(SObjectInfo(tag, Window)));
      if (!made) Fail(L"tag without a factory", tag);
      CheckAttributes(child);
      CheckControls(child);
    }
  }

  void CheckAttributes(pugi::xml_node element) {
    for (pugi::xml_attribute a : element.attributes()) {
      const std::wstring name = ToLowerW(W(a.name())), value = W(a.value());
      if (value.empty()) continue;
      if (name.size() >= 4 && name.compare(name.size() - 4, 4, L"skin") == 0) CheckSkin(value);
      else if (name == L"class") CheckClass(value);
      else if (name.rfind(L"color", 0) == 0) CheckColor(value);
      else if (IsResourceAddress(value) && !ResourceExists(value)) Fail(L"missing resource", value);
    }
  }

 private:
  // The names a section of the layout gives, its shared entries' too.
  void TakeNames(pugi::xml_node section, std::set<std::wstring>& names) {
    pugi::xml_document holder;
    const pugi::xml_node shared = SharedSectionEntries(section, holder);
    if (section.attribute("src") && !shared) Fail(L"missing shared section", W(section.attribute("src").value()));
    for (pugi::xml_node entries : {shared, section})
      for (pugi::xml_node e : entries.children()) names.insert(W(e.attribute("name").value()));
  }
  void CheckSkin(const std::wstring& skin) {
    if (!skins_.count(skin) && !GetBuiltinSkin(skin, 100)) Fail(L"unknown skin", skin);
  }
  void CheckClass(const std::wstring& cls) {
    if (classes_.count(cls)) return;
    const StyleAttributes* style = SStylePoolMgr::Instance().GetStyle(cls);
    if (!style) return Fail(L"unknown class", cls);
    for (const auto& [name, value] : *style) {
      const std::wstring n = ToLowerW(name);
      if (!value.empty() && n.size() >= 4 && n.compare(n.size() - 4, 4, L"skin") == 0) CheckSkin(value);
      if (!value.empty() && n.rfind(L"color", 0) == 0) CheckColor(value);
    }
  }
  void CheckColor(const std::wstring& color) {
    COLORREF c;
    if (!ParseKitColor(color, &c)) Fail(L"unknown colour", color);
  }
  void Fail(const wchar_t* what, const std::wstring& name) {
    ADD_FAILURE() << U(layout_) << " (theme " << U(GetThemeName()) << "): " << U(what) << " \"" << U(name) << "\"";
  }

  std::wstring layout_;
  std::set<std::wstring> skins_;
  std::set<std::wstring> classes_;
};

class LayoutLintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterStockControls(kit_test::App());
    RegisterControlFactories();
    RegisterWebViewControl();
  }
  void TearDown() override { SetThemeName(L"default"); }
};

TEST_F(LayoutLintTest, EveryLayoutResolvesInEveryTheme) {
  int layouts = 0;
  for (const wchar_t* theme : kThemes) {
    SetThemeName(theme);
    auto setup = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    for (const wchar_t* address : kUiResAll) {
      if (!IsLayout(address)) continue;
      pugi::xml_document doc;
      ASSERT_TRUE(kit_test::App()->LoadXmlDoc(doc, address)) << U(address);
      pugi::xml_node top = doc.document_element();
      LayoutLint lint(address, top);
      lint.CheckAttributes(top.child("root"));
      lint.CheckControls(top.child("root"));
      // A part's layout is an "include" of children.
      if (std::string(top.name()) == "include") lint.CheckControls(top);
      ++layouts;
    }
    TearDownUiResources(std::move(setup));
  }
  EXPECT_GT(layouts, 0);
}

TEST_F(LayoutLintTest, EverySkinImageExists) {
  for (const wchar_t* document : kSkinDocuments) {
    pugi::xml_document doc;
    ASSERT_TRUE(kit_test::App()->LoadXmlDoc(doc, document)) << U(document);
    pugi::xml_node top = doc.document_element();
    pugi::xml_node skins = std::string(top.name()) == "skin" ? top : top.child("skin");
    for (pugi::xml_node skin : skins.children()) {
      const std::wstring src = W(skin.attribute("src").value());
      if (!src.empty()) {
        EXPECT_TRUE(ResourceExists(src)) << U(document) << ": " << skin.attribute("name").value() << " " << U(src);
      }
    }
  }
}

}  // namespace
