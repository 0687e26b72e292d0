#pragma once
// The names of the message box's controls in its layout.

namespace SOUI::tip_names {

inline constexpr const wchar_t* kTitle = L"title_name";
inline constexpr const wchar_t* kOk = L"btn_ok";
inline constexpr const wchar_t* kNo = L"btn_no";
inline constexpr const wchar_t* kClose = L"btn_close";
inline constexpr const wchar_t* kIcon = L"img_tip";
inline constexpr const wchar_t* kBackground = L"wnd_bkgnd";
inline constexpr const wchar_t* kLines = L"wnd_tip";
inline constexpr const wchar_t* kContent = L"wnd_content";

}  // namespace SOUI::tip_names
