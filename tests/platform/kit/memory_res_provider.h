#pragma once
// Resources a test makes at run time, served by type and name (without regard to case), with
// every request remembered so a test can see what a control asked for.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/core/kit_string.h"
#include "platform/kit/res/IResProvider.h"

namespace kit_test {

class MemoryResProvider : public SOUI::IResProvider {
 public:
  using Key = std::pair<std::wstring, std::wstring>;

  void Add(const std::wstring& type, const std::wstring& name, const QByteArray& data) {
    data_[{SOUI::ToUpperW(type), SOUI::ToUpperW(name)}] = data;
  }
  void Add(const std::wstring& type, const std::wstring& name, const char* text) { Add(type, name, QByteArray(text)); }
  bool HasResource(const std::wstring& type, const std::wstring& name) const override {
    requests.emplace_back(type, name);
    return data_.count({SOUI::ToUpperW(type), SOUI::ToUpperW(name)}) > 0;
  }
  QByteArray GetRawBuffer(const std::wstring& type, const std::wstring& name) const override {
    auto it = data_.find({SOUI::ToUpperW(type), SOUI::ToUpperW(name)});
    return it == data_.end() ? QByteArray() : it->second;
  }

  // (type, name) as asked, in order.
  mutable std::vector<Key> requests;

 private:
  std::map<Key, QByteArray> data_;
};

}  // namespace kit_test
