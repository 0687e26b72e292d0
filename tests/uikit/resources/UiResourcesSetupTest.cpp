#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <set>
#include <string>

#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/core/SObjectDefaults.h"
#include "platform/kit/host/SApplication.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/SStylePool.h"
#include "resources/uires.h"
#include "uikit/resources/SSouiResourceLoader.h"
#include "uikit/resources/ui_resources_setup.h"
#include "uikit/theme/theme_style.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

// Resource types whose resources are XML documents; the others are images.
const std::set<std::wstring> kXmlTypes = {L"UIDEF",  L"LAYOUT", L"SMENU",       L"SMENUEX",     L"values",
                                          L"XML",    L"UIDEFGLOBAL", L"LANGGLOBAL", L"LAYOUTGLOBAL"};

std::wstring StyleValue(const std::wstring& cls, const std::wstring& attribute) {
  const StyleAttributes* style = SStylePoolMgr::Instance().GetStyle(cls);
  if (!style) return L"<no class>";
  for (const auto& [name, value] : *style)
    if (name == attribute) return value;
  return L"<no attribute>";
}

std::wstring DefaultValue(const std::wstring& tag, const std::wstring& attribute) {
  for (const auto& [name, value] : SObjectDefaults::Get(tag, Window))
    if (name == attribute) return value;
  return L"<none>";
}

int GlobalEntries() {
  COLORREF c;
  return SSkinPoolMgr::Instance().GlobalPool()->Count() + SSkinPoolMgr::Instance().SystemPool()->Count() +
         SStylePoolMgr::Instance().GlobalPool()->Count() + (SNamedColor::Instance().Get(L"border", &c) ? 1 : 0) +
         static_cast<int>(SObjectDefaults::Get(L"comboboxEx", Window).size());
}

class UiResourcesSetupTest : public ::testing::Test {
 protected:
  void TearDown() override { SetThemeName(L"default"); }
  CAutoRefPtr<IRenderFactory> factory = AdoptRef(new IRenderFactory);
  SApplication app{factory, nullptr, L"ClsVelmarisKorbLy", SStockControlsRegister()};
};

TEST_F(UiResourcesSetupTest, EveryNameLoadsAndTheDefinitionsReachThePools) {
  auto setup = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  for (const wchar_t* address : kUiResAll) {
    const std::wstring text(address);
    const std::wstring type = text.substr(0, text.find(L':')), name = text.substr(text.find(L':') + 1);
    SCOPED_TRACE(QString::fromStdWString(text).toStdString());
    const QByteArray data = app.GetRawBuffer(type, name);
    ASSERT_FALSE(data.isEmpty());
    if (kXmlTypes.count(type)) {
      pugi::xml_document doc;
      EXPECT_TRUE(app.LoadXmlDocByName(doc, type, name));
    } else {
      EXPECT_TRUE(factory->LoadBitmap(data)) << "not an image";
    }
  }

  const std::pair<const wchar_t*, ISkinObj*> skins[] = {
      {L"gs_bg_border_shadow", SSkinPoolMgr::Instance().GetSkin(L"gs_bg_border_shadow", 100)},  // global skins
      {L"md_btn_cbx_drop", SSkinPoolMgr::Instance().GetSkin(L"md_btn_cbx_drop", 100)},          // the UI definition's
      {L"_skin.sys.tab.page", SSkinPoolMgr::Instance().SystemPool()->GetSkin(L"_skin.sys.tab.page", 100)},
  };
  for (const auto& [name, skin] : skins) EXPECT_NE(skin, nullptr) << QString::fromWCharArray(name).toStdString();
  EXPECT_EQ(StyleValue(L"ft-wryh-12--ct-000000", L"colorText"), L"#000000");
  EXPECT_EQ(StyleValue(L"gts_btn_close", L"skin"), L"gs_btn_close");  // the "default" theme
  COLORREF c = 0;
  EXPECT_TRUE(SNamedColor::Instance().Get(L"gray", &c));
  EXPECT_EQ(SNamedString::Instance().Resolve(L"@string/ver"), L"1.0");
  EXPECT_EQ(DefaultValue(L"comboboxex", L"animateTime"), L"200");
  EXPECT_EQ(SNamedID::Name2ID(L"col3"), 512);

  TearDownUiResources(std::move(setup));
  EXPECT_FALSE(app.HasResource(L"UIDEF", L"XML_INIT")) << "a provider stayed in the list";
  EXPECT_EQ(GlobalEntries(), 0);
}

TEST_F(UiResourcesSetupTest, ThemeStylesFollowTheCurrentTheme) {
  SetThemeName(L"dark");
  auto setup = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  EXPECT_EQ(StyleValue(L"gts_btn_close", L"skin"), L"gs_btn_close_light");
  TearDownUiResources(std::move(setup));
}

TEST_F(UiResourcesSetupTest, ANameWithoutAColonLoadsNothing) {
  auto setup = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  const int before = GlobalEntries();
  SSouiResourceLoader skins(SSouiResourceLoader::kSkin);
  EXPECT_FALSE(skins.LoadPart(nullptr, L"global_skin"));
  EXPECT_FALSE(skins.LoadPart(nullptr, L"UIDEFGLOBAL:no_such_part"));
  EXPECT_EQ(GlobalEntries(), before);
  EXPECT_TRUE(skins.LoadPart(nullptr, UIRES.UIDEFGLOBAL.global_skin));
  TearDownUiResources(std::move(setup));
}

}  // namespace
