#pragma once
// Icons of the resources (type "ICON", e.g. ":/uires/icon/icon_logo.ico" is "ICON_LOGO") loaded
// at the size a control asks for. An icon file may hold the same picture at several sizes; the
// one that needs the least enlarging is taken, so that a picture drawn for a large size stays
// sharp at that size.
//
// Threading: user-interface thread (the resource providers live there).
#include <string>

#include "platform/kit/render/render_objects.h"

namespace SOUI {

inline constexpr const wchar_t* kIconResType = L"ICON";

// The icon `name` at `size` × `size` pixels: of the pictures the resource holds, the smallest
// not smaller than the request, else the largest, scaled smoothly to the request. A size of zero
// or less gives the resource's first picture at its own size. Null when the resource is missing
// or holds no picture that can be decoded.
CAutoRefPtr<IBitmap> LoadIconResource(const std::wstring& name, int size);

}  // namespace SOUI
