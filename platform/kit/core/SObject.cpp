#include "platform/kit/core/SObject.h"

#include "platform/kit/core/SNamedID.h"

namespace SOUI {

HRESULT SObject::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL) {
  if (EqualNoCase(name, L"name")) {
    name_ = value;
    if (id_ == 0) id_ = SNamedID::Name2ID(value);
    return S_FALSE;
  }
  if (EqualNoCase(name, L"id")) {
    int v;
    if (ParseKitInt(value, &v)) id_ = v;
    else id_ = SNamedID::Name2ID(value);
    return S_FALSE;
  }
  return E_NOTIMPL;
}

BOOL SObject::InitFromXml(pugi::xml_node node) {
  if (!node) return FALSE;
  for (pugi::xml_attribute a : node.attributes()) SetAttribute(Utf8ToW(a.name()), Utf8ToW(a.value()), TRUE);
  OnInitFinished(node);
  return TRUE;
}

}  // namespace SOUI
