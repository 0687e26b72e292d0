#pragma once
// The title and button of the controller's one-line boxes (limits, camera devices).
inline constexpr wchar_t kControllerBoxTitle[] = L"提示";
inline constexpr wchar_t kControllerBoxOk[] = L"确定";
