#pragma once
// A button below a tile view of 40 generated rows whose 60 × 50 tiles each hold a text field
// ("ed") under the row's texts; the button has the focus to start with.
#include <string>

#include "platform/kit/controls/listview/STileView.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/controls/row_adapter.h"

namespace kit_test {

template <class View>
class TileFieldsTest : public ControlsTest {
 protected:
  // Makes the view from the tag its class is registered under.
  void Build(const std::wstring& tag) {
    Add(L"<button name=\"btn_out\" pos=\"0,210,@80,@25\"/>"
        L"<" + tag + L" name=\"tv\" pos=\"0,0,@300,@200\" marginSize=\"10\">"
        L"  <template itemWidth=\"60\" itemHeight=\"50\">"
        L"    <text name=\"col0\" pos=\"0,0,@20,@10\"/><text name=\"col1\" pos=\"20,0,@20,@10\"/>"
        L"    <text name=\"col2\" pos=\"40,0,@20,@10\"/><edit name=\"ed\" pos=\"5,25,-5,-5\"/>"
        L"  </template>"
        L"</" + tag + L">");
    tv = Find<View>(L"tv");
    button = Find<SOUI::SWindow>(L"btn_out");
    ASSERT_TRUE(tv && button);
    tv->SetAdapter(SOUI::AdoptRef(new RowAdapter(40)));
    host.UpdateLayout();
    Focus(button);
  }
  SOUI::SWindow* Field(int index) { return tv->GetItemPanel(index)->FindChildByName(L"ed"); }

  View* tv = nullptr;
  SOUI::SWindow* button = nullptr;
};

}  // namespace kit_test
