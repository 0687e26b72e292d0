#pragma once
// The kit's colour layout: 0xAABBGGRR (alpha in the high byte, red in the low byte), and the
// parser of colour texts.
//
// Threading: the parser may run on any thread once the resolver is installed (on the
// user-interface thread, with the application's colour table).
#include <QColor>

#include <string_view>

#include "platform/win32/core/types.h"

namespace SOUI {

using COLORREF = DWORD;
inline constexpr COLORREF CR_INVALID = 0x00FFFFFF;  // "no colour": fully transparent white

constexpr COLORREF RGBA(int r, int g, int b, int a) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
constexpr BYTE GetAValue(COLORREF c) { return static_cast<BYTE>((c >> 24) & 0xFF); }

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c), GetAValue(c)); }

// "#RRGGBB", "#RRGGBBAA", "rgb(r,g,b)", "rgba(r,g,b,a)" or a named colour of the application's
// table (through the resolver installed by the colour table). Empty text and anything else is
// refused (false, *out untouched).
bool ParseKitColor(std::wstring_view text, COLORREF* out);
using NamedColorResolver = bool (*)(std::wstring_view name, COLORREF* out);
void SetNamedColorResolver(NamedColorResolver resolver);

}  // namespace SOUI
