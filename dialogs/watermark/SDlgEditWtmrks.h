#pragma once
// "添加水印": makes or changes one watermark: a clock in one of the fixed formats, a picture of
// at most 1000 x 1000 pixels, or a line of text; the text kinds take the font and colour chosen
// in the system font dialog, else the font store's (the last font chosen in any editor). The
// opener sets the kind, content and edit mode (kind fixed) first, reads them back after 1 and
// changes the scene itself. DoModal gives 1 saved with content, 2 saved empty, 8 closed, 100
// ended by the registry. A picture that cannot be read, or is too large, is refused with a
// message and the previous path stays.
//
// Threading: user-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/watermark/CFileFontSetting.h"
#include "dialogs/watermark/wtmrk_kinds.h"
#include "uikit/host/SDlgOption.h"

namespace SOUI {

class SComboBox;
class STabCtrl;

class SDlgEditWtmrks : public SDlgOption {
 public:
  static constexpr INT_PTR kSaved = 1;
  static constexpr INT_PTR kSavedEmpty = 2;
  static constexpr int kMaxImageSide = 1000;
  // Shows the lines of a refusal; by default the program's message box over the top window.
  using RefusalReport = std::function<void(const std::vector<std::wstring>& lines)>;

  SDlgEditWtmrks();
  // The font store of `fontPath` instead of the application data folder's.
  explicit SDlgEditWtmrks(const std::wstring& fontPath);

  BOOL _HandleEvent(EventArgs* evt) override;
  void OnInitDialog() override;

  void SetKind(WtmrkKind kind) { kind_ = kind; }
  void SetContent(const std::wstring& content) { content_ = content; }
  void SetEditMode(bool edit) { editMode_ = edit; }
  void SetRefusalReport(RefusalReport report) { reportRefusal_ = std::move(report); }
  WtmrkKind GetKind() const { return kind_; }
  const std::wstring& GetContent() const { return content_; }
  const std::wstring& GetFontString() const { return fontString_; }
  COLORREF GetColor() const { return color_; }
  CFileFontSetting& GetFontStore() { return fontStore_; }

  // The font text "face:%s;style:%s;size:%d;flags:%d" and the colour from the font store.
  void BuildFontString();
  // Takes the picture as the watermark's path when it can be read and is small enough; false
  // after the refusal was shown.
  bool TakeImage(const std::wstring& path);

 private:
  void UpdateKindPage();
  void OnSave();
  void OnSelectFont();
  void OnSelectImage();
  void OnKindClicked(SWindow* radio);
  void Refuse(const std::vector<std::wstring>& lines);

  CFileFontSetting fontStore_;
  std::wstring fontString_;
  COLORREF color_ = 0;
  std::wstring content_;
  WtmrkKind kind_ = WtmrkTime;
  bool editMode_ = false;
  bool initialised_ = false;
  RefusalReport reportRefusal_;

  SWindow* txtType_ = nullptr;
  SWindow* wndSelect_ = nullptr;
  SWindow* wndTip_ = nullptr;
  STabCtrl* tabMain_ = nullptr;
  SWindow* rdoText_ = nullptr;
  SWindow* rdoImage_ = nullptr;
  SWindow* rdoTime_ = nullptr;
  SWindow* editText_ = nullptr;
  SComboBox* cbxTime_ = nullptr;
  SWindow* editImagePath_ = nullptr;
  SWindow* btnSave_ = nullptr;
};

}  // namespace SOUI
