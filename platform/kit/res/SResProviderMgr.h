#pragma once
// The application's list of resource providers, asked newest first. Adding a provider with a
// UI-definition name loads that definition (default font, values, default attributes) through
// the hook the application installs.
//
// Threading: user-interface thread.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/res/IResProvider.h"
#include "platform/win32/core/types.h"

namespace SOUI {

class SResProviderMgr {
 public:
  SResProviderMgr();
  virtual ~SResProviderMgr();
  SResProviderMgr(const SResProviderMgr&) = delete;
  SResProviderMgr& operator=(const SResProviderMgr&) = delete;

  static SResProviderMgr* Current();

  // The manager keeps the provider alive until it is removed.
  void AddResProvider(std::shared_ptr<IResProvider> provider, LPCWSTR uidef = nullptr);
  bool RemoveResProvider(const IResProvider* provider);
  void RemoveAll();

  bool HasResource(const std::wstring& type, const std::wstring& name) const;
  QByteArray GetRawBuffer(const std::wstring& type, const std::wstring& name) const;
  // "TYPE:NAME" (case-insensitive); without a colon the type is `defaultType`.
  QByteArray GetRawBufferByAddress(const std::wstring& address, const std::wstring& defaultType) const;
  bool LoadXmlDocByName(pugi::xml_document& doc, const std::wstring& type, const std::wstring& name) const;
  bool LoadXmlDoc(pugi::xml_document& doc, const std::wstring& address) const;

 protected:
  // Loads a UI definition named by a provider added with one.
  virtual void OnLoadUiDef(const std::wstring&) {}

 private:
  std::vector<std::shared_ptr<IResProvider>> providers_;
  SResProviderMgr* previous_;
};

}  // namespace SOUI
