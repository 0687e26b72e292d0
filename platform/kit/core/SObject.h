#pragma once
// The root of every object a layout can name: windows, skins and event arguments. A class
// states its XML tag, its base's tag and its object type once with SOUI_CLASS_NAME; IsClass
// walks the bases comparing tags exactly.
//
// Threading: user-interface thread, like every kit object.
#include <pugixml.hpp>

#include <string>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/core/kit_string.h"

namespace SOUI {

enum SObjectType { Undef = 0, Window = 1, Skin = 2 };

// Declares the class facts of `theclass` (tag `classname`, object type `objtype`) over `base`.
#define SOUI_CLASS_NAME_EX(theclass, base, classname, objtype)                           \
 public:                                                                                 \
  static LPCWSTR GetClassName() { return classname; }                                    \
  static LPCWSTR BaseClassName() { return base::GetClassName(); }                        \
  static int GetClassType() { return objtype; }                                          \
  LPCWSTR GetObjectClass() const override { return classname; }                          \
  int GetObjectType() const override { return objtype; }                                 \
  bool IsClass(LPCWSTR name) const override {                                            \
    return std::wstring_view(name) == std::wstring_view(classname) || base::IsClass(name); \
  }                                                                                      \
                                                                                         \
 private:

class SObject {
 public:
  static LPCWSTR GetClassName() { return L"object"; }
  static LPCWSTR BaseClassName() { return nullptr; }
  static int GetClassType() { return Undef; }

  virtual ~SObject() = default;
  virtual LPCWSTR GetObjectClass() const { return GetClassName(); }
  virtual int GetObjectType() const { return Undef; }
  virtual bool IsClass(LPCWSTR name) const { return std::wstring_view(name) == GetClassName(); }

  int GetID() const { return id_; }
  void SetID(int id) { id_ = id; }
  const std::wstring& GetName() const { return name_; }
  void SetName(const std::wstring& name) { name_ = name; }

  // Applies one attribute. S_OK: taken; S_FALSE: taken, no relayout needed; E_FAIL: a value the
  // class refuses; E_NOTIMPL: not this class's attribute (a derived class passes it on to its
  // base). "name" and "id" are the object's own.
  virtual HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading);
  // The attributes of the element, then OnInitFinished (windows take the UI definition's default
  // attributes of their tag first).
  virtual BOOL InitFromXml(pugi::xml_node node);
  virtual void OnInitFinished(pugi::xml_node) {}

 protected:
  std::wstring name_;
  int id_ = 0;
};

}  // namespace SOUI
