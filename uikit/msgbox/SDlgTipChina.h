#pragma once
// The program's message box: a title bar with a close button, an optional icon, message lines
// (in a scroll view: past a visible-lines limit the rest is scrolled to; a line that names a file
// is worded as paths are, see uikit/pathlines, within the box's widest width) and up to two buttons
// (OK, No), each shown only when it has a text. DoModal gives 1 for OK,
// 2 for No (or WM_CLOSE), 8 for the close button and 100 when the registry ended it. A callback
// returning false keeps the box open. Setters chain and take effect when the box is built
// (WM_INITDIALOG); BuildContent rebuilds an open box.
//
// Threading: user-interface thread only.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/kit/controls/scroll/SScrollView.h"
#include "uikit/host/SDlgBase.h"

namespace SOUI {

class SDlgTipChina : public SDlgBase {
 public:
  SDlgTipChina();
  SDlgTipChina(const std::wstring& title, const std::wstring& okText, const std::wstring& noText);
  SDlgTipChina(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
               const std::wstring& iconSkin, const std::wstring& okText, const std::wstring& noText);

  SDlgTipChina& SetTitle(const std::wstring& title);
  SDlgTipChina& AddLine(const std::wstring& line);
  // A line naming a file or a folder by its path.
  SDlgTipChina& AddPathLine(const std::wstring& path);
  SDlgTipChina& SetOkText(const std::wstring& text);
  SDlgTipChina& SetNoText(const std::wstring& text);
  SDlgTipChina& SetCenter(bool center);
  SDlgTipChina& SetUseMask(bool use);
  SDlgTipChina& SetMaxVisibleLines(int lines);
  SDlgTipChina& SetOkCallback(std::function<bool()> callback);
  SDlgTipChina& SetNoCallback(std::function<bool()> callback);
  SDlgTipChina& SetTopmost(bool topmost);
  SDlgTipChina& SetIconSkin(const std::wstring& skin);
  SDlgTipChina& SetEditLines(bool edit);
  SDlgTipChina& ResetSizes();

  void BuildContent();
  const std::vector<std::wstring>& GetLines() const { return lines_; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  void ApplyMinimumWidth();
  // The box keeps the size it was laid out at, whatever changes in it later; the background fills it.
  void FixSize();
  void SetButton(SWindow* button, const std::wstring& text);

  std::wstring title_;
  std::wstring iconSkin_;
  std::wstring okText_;
  std::wstring noText_;
  std::vector<std::wstring> lines_;
  std::set<size_t> pathLines_;  // indexes in lines_
  std::function<bool()> onOk_;
  std::function<bool()> onNo_;
  int maxVisibleLines_ = -1;
  int widthCap_ = 800;
  int minWidth_ = 320;
  BYTE center_ = 0;
  BYTE editLines_ = 1;
  SWindow* imgTip_ = nullptr;
  SScrollView* wndTip_ = nullptr;
  SWindow* titleName_ = nullptr;
  SWindow* wndBkgnd_ = nullptr;
  SWindow* btnOk_ = nullptr;
  SWindow* btnNo_ = nullptr;
  SWindow* btnClose_ = nullptr;
  BYTE topmost_ = 0;
};

}  // namespace SOUI
