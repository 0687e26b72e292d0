#pragma once
// Serves one layout made by the benchmark as "LAYOUT:bench".
#include <QByteArray>

#include <string>

#include "platform/kit/core/kit_string.h"
#include "platform/kit/res/IResProvider.h"

namespace bench {

class MemoryLayout : public SOUI::IResProvider {
 public:
  explicit MemoryLayout(QByteArray xml) : xml_(std::move(xml)) {}
  bool HasResource(const std::wstring& type, const std::wstring& name) const override {
    return SOUI::EqualNoCase(type, L"LAYOUT") && SOUI::EqualNoCase(name, L"bench");
  }
  QByteArray GetRawBuffer(const std::wstring& type, const std::wstring& name) const override {
    return HasResource(type, name) ? xml_ : QByteArray();
  }

 private:
  QByteArray xml_;
};

}  // namespace bench
