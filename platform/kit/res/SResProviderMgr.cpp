#include "platform/kit/res/SResProviderMgr.h"

#include <algorithm>

#include "platform/kit/core/kit_string.h"

namespace SOUI {
namespace {
SResProviderMgr* g_current = nullptr;
}

SResProviderMgr::SResProviderMgr() : previous_(g_current) { g_current = this; }

SResProviderMgr::~SResProviderMgr() {
  if (g_current == this) g_current = previous_;
}

SResProviderMgr* SResProviderMgr::Current() { return g_current; }

void SResProviderMgr::AddResProvider(std::shared_ptr<IResProvider> provider, LPCWSTR uidef) {
  if (!provider) return;
  providers_.push_back(std::move(provider));
  if (uidef && *uidef) OnLoadUiDef(uidef);
}

bool SResProviderMgr::RemoveResProvider(const IResProvider* provider) {
  auto it = std::find_if(providers_.begin(), providers_.end(), [&](const auto& p) { return p.get() == provider; });
  if (it == providers_.end()) return false;
  providers_.erase(it);
  return true;
}

void SResProviderMgr::RemoveAll() { providers_.clear(); }

bool SResProviderMgr::HasResource(const std::wstring& type, const std::wstring& name) const {
  for (auto it = providers_.rbegin(); it != providers_.rend(); ++it) {
    if ((*it)->HasResource(type, name)) return true;
  }
  return false;
}

QByteArray SResProviderMgr::GetRawBuffer(const std::wstring& type, const std::wstring& name) const {
  for (auto it = providers_.rbegin(); it != providers_.rend(); ++it) {
    if ((*it)->HasResource(type, name)) return (*it)->GetRawBuffer(type, name);
  }
  return QByteArray();
}

QByteArray SResProviderMgr::GetRawBufferByAddress(const std::wstring& address, const std::wstring& defaultType) const {
  auto [type, name] = SplitResName(address);
  return GetRawBuffer(type.empty() ? defaultType : type, name);
}

bool SResProviderMgr::LoadXmlDocByName(pugi::xml_document& doc, const std::wstring& type,
                                       const std::wstring& name) const {
  QByteArray data = GetRawBuffer(type, name);
  if (data.isEmpty()) return false;
  return static_cast<bool>(doc.load_buffer(data.constData(), static_cast<size_t>(data.size())));
}

bool SResProviderMgr::LoadXmlDoc(pugi::xml_document& doc, const std::wstring& address) const {
  auto [type, name] = SplitResName(address);
  if (type.empty()) return false;
  return LoadXmlDocByName(doc, type, name);
}

}  // namespace SOUI
