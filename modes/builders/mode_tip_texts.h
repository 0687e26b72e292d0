#pragma once
// The title and button of the one-button notices the builders show.
inline constexpr wchar_t kModeTipTitle[] = L"提示";
inline constexpr wchar_t kModeTipOk[] = L"确定";
