#pragma once
// One usage event: the members "window", "button" and "type" ("process") and the object
// "ext_data" of the event's own texts, written compactly as UTF-8 JSON with members in name
// order.
//
// Threading: one thread uses an event at a time.
#include <string>

#include "foundation/json/CjJsonCpp.h"

class CCodeData : public CjJsonCpp {
 public:
  CCodeData();

  void SetWindow(const std::wstring& window) { SetString(L"window", window); }
  void SetButton(const std::wstring& button) { SetString(L"button", button); }
  void SetType(const std::wstring& type) { SetString(L"type", type); }
  CjJsonCpp& ExtData() { return extData_; }

  std::string GetJsonString() override;

 private:
  CjJsonCpp extData_;
};
