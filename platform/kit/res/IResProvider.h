#pragma once
// A source of resources addressed by type and name (matched without regard to case).
//
// Threading: user-interface thread.
#include <QByteArray>

#include <string>

namespace SOUI {

class IResProvider {
 public:
  virtual ~IResProvider() = default;
  virtual bool HasResource(const std::wstring& type, const std::wstring& name) const = 0;
  // Empty when the resource is missing.
  virtual QByteArray GetRawBuffer(const std::wstring& type, const std::wstring& name) const = 0;
};

}  // namespace SOUI
