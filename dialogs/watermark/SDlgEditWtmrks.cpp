#include "dialogs/watermark/SDlgEditWtmrks.h"

#include "app/paths/app_data_files.h"
#include "foundation/text/text_format.h"
#include "platform/imaging/image_size.h"
#include "platform/kit/controls/basic/SCheckBox.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/combo/SComboBox.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/dialogs/choose_font.h"
#include "platform/win32/folders/shell_folders.h"
#include "resources/uires.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/picker/CDlgFileSel.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr DWORD kChooseFontSize = 60;  // the record's size in the 32-bit layout
constexpr DWORD kChooseFontFlags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_APPLY;
constexpr int kPageTime = 0;
constexpr int kPageImage = 1;
constexpr int kPageText = 2;
constexpr wchar_t kTipTitle[] = L"提示";
constexpr wchar_t kTipOk[] = L"确定";
constexpr wchar_t kImageTooLarge[] = L"上传图片失败，图片尺寸过大，请重新选择图片上传。";
constexpr wchar_t kImageLimit[] = L"（仅支持小于%dx%d的图片）！";
constexpr wchar_t kImageUnreadable[] = L"文件加载失败！";
constexpr wchar_t kImageFilterName[] = L"All Support";
constexpr wchar_t kImageFilter[] = L"*.jpg;*.jpeg;*.png;*.bmp;";

enum FontFlags { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

// The user's pictures folder; empty when the system has none.
std::wstring PicturesFolder() {
  wchar_t path[kShellPathChars] = {};
  return SHGetSpecialFolderPathW(nullptr, path, CSIDL_MYPICTURES, FALSE) ? std::wstring(path) : std::wstring();
}

}  // namespace

SDlgEditWtmrks::SDlgEditWtmrks() : SDlgEditWtmrks(GetFontConfigPath()) {}

SDlgEditWtmrks::SDlgEditWtmrks(const std::wstring& fontPath)
    : SDlgOption(UIRES.LAYOUT.dlg_option_select_wtmrk), fontStore_(fontPath) {}

void SDlgEditWtmrks::OnInitDialog() {
  txtType_ = FindChildByName(L"txt_wtmrk_type");
  wndSelect_ = FindChildByName(L"wnd_select_wtmark");
  wndTip_ = FindChildByName(L"wnd_tip_wtmark");
  tabMain_ = FindChildByName2<STabCtrl>(L"tab_main");
  rdoText_ = FindChildByName(L"rdo_text");
  rdoImage_ = FindChildByName(L"rdo_image");
  rdoTime_ = FindChildByName(L"rdo_time");
  editText_ = FindChildByName(L"edit_text");
  cbxTime_ = FindChildByName2<SComboBox>(L"cbx_time");
  editImagePath_ = FindChildByName(L"edit_image_path");
  btnSave_ = FindChildByName(L"btn_save");
  if (rdoText_) rdoText_->SetUserData(WtmrkText);
  if (rdoImage_) rdoImage_->SetUserData(WtmrkImage);
  if (rdoTime_) rdoTime_->SetUserData(WtmrkTime);
  UpdateKindPage();
  initialised_ = true;
}

BOOL SDlgEditWtmrks::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() == EventRENotify::EventID && evt->nameFrom == L"edit_text") {
    if (static_cast<EventRENotify*>(evt)->iNotify == kEnChange) UpdateKindPage();
    return TRUE;
  }
  if (evt->GetEventID() != EventCmd::EventID) return SDlgOption::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == L"btn_save") OnSave();
  else if (name == L"btn_select_font") OnSelectFont();
  else if (name == L"btn_select_image") OnSelectImage();
  else if (name == L"rdo_text" || name == L"rdo_time" || name == L"rdo_image") OnKindClicked(static_cast<SWindow*>(evt->sender));
  else return SDlgOption::_HandleEvent(evt);
  return TRUE;
}

void SDlgEditWtmrks::UpdateKindPage() {
  if (wndTip_) wndTip_->SetVisible(editMode_, TRUE);
  if (wndSelect_) wndSelect_->SetVisible(!editMode_, TRUE);
  auto show = [this](int page, SWindow* radio, const wchar_t* label) {
    if (tabMain_) tabMain_->SetCurSel(page);
    if (auto* r = dynamic_cast<SRadioBox*>(radio)) r->Select();
    if (txtType_) txtType_->SetWindowText(label);
  };
  bool canSave = true;
  switch (kind_) {
    case WtmrkTime:
      show(kPageTime, rdoTime_, L"时间水印");
      if (cbxTime_ && cbxTime_->GetCount() == 0) {
        const std::vector<std::wstring> texts = WtmrkTimeFormats::DisplayTexts();
        int chosen = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
          cbxTime_->InsertItem(static_cast<int>(i), texts[i]);
          if (WtmrkTimeFormats::FormatOfDisplay(texts[i]) == content_) chosen = static_cast<int>(i);
        }
        cbxTime_->SetCurSel(chosen);
      }
      break;
    case WtmrkImage:
      show(kPageImage, rdoImage_, L"图片水印");
      if (editImagePath_) {
        if (!initialised_) {
          editImagePath_->GetEventSet()->setMutedState(true);
          editImagePath_->SetWindowText(content_);
          editImagePath_->GetEventSet()->setMutedState(false);
        }
        canSave = !editImagePath_->GetWindowText().empty();
      }
      break;
    default:
      show(kPageText, rdoText_, L"文字水印");
      if (editText_) {
        if (!initialised_) editText_->SetWindowText(content_);
        canSave = !editText_->GetWindowText().empty();
      }
      break;
  }
  if (btnSave_) btnSave_->EnableWindow(canSave, TRUE);
}

void SDlgEditWtmrks::OnKindClicked(SWindow* radio) {
  kind_ = static_cast<WtmrkKind>(radio->GetUserData());
  UpdateKindPage();
}

void SDlgEditWtmrks::OnSave() {
  switch (kind_) {
    case WtmrkText: content_ = editText_ ? editText_->GetWindowText() : L""; break;
    case WtmrkImage: content_ = editImagePath_ ? editImagePath_->GetWindowText() : L""; break;
    default:
      content_ = cbxTime_ ? WtmrkTimeFormats::FormatOfDisplay(cbxTime_->GetLBText(cbxTime_->GetCurSel())) : L"";
      break;
  }
  if (fontString_.empty()) BuildFontString();
  EndDialog(content_.empty() ? kSavedEmpty : kSaved);
}

void SDlgEditWtmrks::BuildFontString() {
  const LOGFONTW& lf = fontStore_.logFont;
  const CHOOSEFONTW& cf = fontStore_.chooseFont;
  int flags = 0;
  if (cf.nFontType & BOLD_FONTTYPE) flags |= kBold;
  if (lf.lfItalic) flags |= kItalic;
  if (lf.lfUnderline) flags |= kUnderline;
  if (lf.lfStrikeOut) flags |= kStrikeOut;
  fontString_ = FormatW(L"face:%ls;style:%ls;size:%d;flags:%d", lf.lfFaceName, L"", cf.iPointSize / 10, flags);
  color_ = cf.rgbColors;
}

void SDlgEditWtmrks::OnSelectFont() {
  CHOOSEFONTW& cf = fontStore_.chooseFont;
  cf.lStructSize = kChooseFontSize;
  cf.hwndOwner = m_hWnd;
  cf.hDC = nullptr;
  cf.lpLogFont = &fontStore_.logFont;
  cf.hInstance = nullptr;  // no module holds dialog templates here
  cf.Flags = kChooseFontFlags;
  if (ChooseFontW(&cf)) BuildFontString();
}

void SDlgEditWtmrks::OnSelectImage() {
  CDlgFileSel picker;
  picker.AddFilter(kImageFilterName, kImageFilter);
  picker.SetMultiSelect(false);
  picker.SetDefaultFolder(PicturesFolder());
  if (picker.DoModal(m_hWnd) != kDlgRecallDone || picker.GetResults().empty()) {
    UpdateKindPage();
    return;
  }
  TakeImage(picker.GetResults().front());
}

bool SDlgEditWtmrks::TakeImage(const std::wstring& path) {
  const auto size = ReadImageSize(path);
  if (!size) {
    Refuse({kImageUnreadable, path});
    return false;
  }
  if (size->first > kMaxImageSide || size->second > kMaxImageSide) {
    Refuse({kImageTooLarge, FormatW(kImageLimit, kMaxImageSide, kMaxImageSide)});
    return false;
  }
  if (editImagePath_) {
    editImagePath_->SetWindowText(path);
    editImagePath_->SetToolTipText(path);
  }
  UpdateKindPage();
  return true;
}

void SDlgEditWtmrks::Refuse(const std::vector<std::wstring>& lines) {
  if (reportRefusal_) {
    reportRefusal_(lines);
    return;
  }
  SDlgTipChina tip;
  tip.SetTitle(kTipTitle).SetOkText(kTipOk);
  for (const std::wstring& line : lines) tip.AddLine(line);
  tip.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd());
}

}  // namespace SOUI
