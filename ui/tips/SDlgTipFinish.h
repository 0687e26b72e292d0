#pragma once
// A result tip ("LAYOUT:XML_TIPFINISH"): a title, an optional icon ("skin.icon.success" or
// "skin.icon.fail"), a main line and a description, and one or two buttons. Parts without text
// take no room: the window is 65 pixels lower without an icon and 16 lower for each missing
// line, and a button without text disappears; with a single OK button it stands at the right end.
// Ends with 1 for OK, 2 for No, 8 for the close button or Esc; closed by the window registry it
// ends with 8 and answers 100.
//
// Threading: user-interface thread only.
#include <string>

#include "ui/tips/SDlgTipBase.h"

namespace SOUI {

class SDlgTipFinish : public SDlgTipBase {
 public:
  SDlgTipFinish(const std::wstring& title, const std::wstring& mainLine, const std::wstring& description,
                const std::wstring& iconSkin, const std::wstring& okText, const std::wstring& noText);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnInitDialog();
  void SetLine(const wchar_t* name, const std::wstring& text);
  void SetButton(const wchar_t* name, const std::wstring& text);
  void ShrinkToContent();

  std::wstring title_;
  std::wstring mainLine_;
  std::wstring description_;
  std::wstring iconSkin_;
  std::wstring okText_;
  std::wstring noText_;
};

}  // namespace SOUI
