#pragma once
// Object factories by XML tag: one factory per (lower-case tag, object type).
//
// Threading: user-interface thread.
#include <string>

#include "platform/kit/core/SObject.h"

namespace SOUI {

struct SObjectInfo {
  std::wstring name;  // the tag in lower case
  int type = Undef;

  SObjectInfo() = default;
  SObjectInfo(const std::wstring& tag, int objectType) : name(ToLowerW(tag)), type(objectType) {}
  bool operator<(const SObjectInfo& o) const { return type != o.type ? type < o.type : name < o.name; }
  bool operator==(const SObjectInfo& o) const { return type == o.type && name == o.name; }
};

class SObjectFactory {
 public:
  virtual ~SObjectFactory() = default;
  virtual SObject* NewObject() const = 0;
  virtual LPCWSTR BaseClassName() const = 0;
  virtual SObjectInfo GetObjectInfo() const = 0;
  virtual SObjectFactory* Clone() const = 0;
};

template <class T>
class TplSObjectFactory : public SObjectFactory {
 public:
  SObject* NewObject() const override { return new T; }
  LPCWSTR BaseClassName() const override { return T::BaseClassName(); }
  SObjectInfo GetObjectInfo() const override { return SObjectInfo(T::GetClassName(), T::GetClassType()); }
  SObjectFactory* Clone() const override { return new TplSObjectFactory<T>(); }
};

}  // namespace SOUI
